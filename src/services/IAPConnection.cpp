/*
 * Carries a purchase from consume to purchase flow, using the purchasing flag and the id awaiting
 * its consume to tell which store events still matter. Failures found here go through Fail, which
 * resets both before the player sees the warning.
 */
#include "services/IAPConnection.h"

#include "platform/services/BillingClient.h"
#include "platform/services/Log.h"
#include "ui/windows/MessageWindow.h"

std::unique_ptr<IAPConnection> IAPConnection::instance_;

namespace {
constexpr const char* kLog = "IAPConnection";
}

IAPConnection* IAPConnection::GetInstance() {
  if (!instance_) instance_ = std::make_unique<IAPConnection>();
  return instance_.get();
}

void IAPConnection::ResetInstance() { instance_.reset(); }

void IAPConnection::SetInstance(std::unique_ptr<IAPConnection> connection) {
  instance_ = std::move(connection);
}

// Either value restarts the frame count, and false also drops the waiting id, so a consume that
// finishes after the purchase has ended starts nothing.
void IAPConnection::SetPurchasing(bool v) {
  _purchasing = v;
  _waitFrames = 0;
  if (!v) _waitingConsume.clear();
}

void IAPConnection::Buy(const std::string& productId) {
  platform::BillingClient* client = platform::BillingClient::Current();
  if (client == nullptr) {
    // No billing service: the purchase fails as the store's failure would,
    // and the next one may be tried at once.
    Fail("no store for " + productId);
    return;
  }
  // The purchase flow starts once the consume has finished.
  _waitingConsume = productId;
  client->ConsumeProduct(productId);
}

void IAPConnection::OnConsumeFinished(const std::string& productId) {
  if (_waitingConsume.empty()) return;
  if (!productId.empty() && productId != _waitingConsume) return;
  // Copied before the clear because the purchase call still needs the id; with the member emptied,
  // a second finish event for the same consume returns at the top.
  const std::string id = _waitingConsume;
  _waitingConsume.clear();
  if (!_purchasing) return;
  _waitFrames = 0;
  if (platform::BillingClient* client = platform::BillingClient::Current())
    client->PurchaseProduct(id, "");
  else
    Fail("store gone before " + id);
}

void IAPConnection::Tick(bool storeScreenShowing) {
  if (!_purchasing || storeScreenShowing) return;
  // Frames behind the store screen pause the count without resetting it; with 3600 allowed, the
  // 3600th counted frame fails the purchase.
  if (++_waitFrames < PURCHASE_TIMEOUT_FRAMES) return;
  Fail("no answer from the store");
}

void IAPConnection::Fail(const std::string& why) {
  platform::Log::Write(kLog, why);
  SetPurchasing(false);
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->ShowWarning("Purchase failed! Try it later!");
}
