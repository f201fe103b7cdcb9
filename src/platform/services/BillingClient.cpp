/*
 * Holds unowned listeners without duplicates, and the pointer to the current client.
 */
#include "platform/services/BillingClient.h"

#include <algorithm>

namespace platform {

namespace {
BillingClient* current = nullptr;
}

void BillingClient::Subscribe(BillingEvents* listener) {
  if (listener != nullptr && !Subscribed(listener)) listeners_.push_back(listener);
}

// During Raise() this changes only the live list; the copy being walked is checked against it
// before each call.
void BillingClient::Unsubscribe(BillingEvents* listener) { std::erase(listeners_, listener); }

bool BillingClient::Subscribed(const BillingEvents* listener) const {
  return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

BillingClient* BillingClient::Current() { return current; }
void BillingClient::SetCurrent(BillingClient* client) { current = client; }

}  // namespace platform
