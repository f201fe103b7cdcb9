#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/services/BillingClient.h"

// Receives the billing client's events while enabled. A purchase is granted
// only after its record is verified (PurchaseVerifier), once per order id:
// the order is marked in the settings store with the grant's save, and only
// then is the purchase consumed. Owned purchases found in the inventory at
// start that were never granted (the game stopped between payment and
// event) are granted then, and consumed.
class MyGoogleIABEventListener : public platform::Behaviour, public platform::BillingEvents {
 public:
  static constexpr const char* LOG_PREFIX = "MyGoogleIABEventListener";

  ~MyGoogleIABEventListener() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  // Frames while a purchase waits for its answer (its time-out counts
  // them) or a new client is to be subscribed to.
  double NextUpdateIn() const override;

  void billingSupportedEvent() override;
  void billingNotSupportedEvent(const std::string& error) override;
  void queryInventorySucceededEvent(const std::vector<platform::BillingPurchase>& purchases,
                                    const std::vector<platform::BillingProduct>& products) override;
  void queryInventoryFailedEvent(const std::string& error) override;
  void purchaseSucceededEvent(const platform::BillingPurchase& purchase) override;
  void purchaseFailedEvent(const std::string& error, int response) override;
  void consumePurchaseSucceededEvent(const platform::BillingPurchase& purchase) override;
  void consumePurchaseFailedEvent(const std::string& error) override;

 private:
  enum class Seen { PURCHASE_EVENT, INVENTORY, CONSUMED };
  // Verifies and, when it is new, grants a purchase; consumes it unless the
  // store has already done so.
  void Deliver(const platform::BillingPurchase& purchase, Seen seen);
  // A purchase that did not end in a grant: the player is told, as for a
  // failed one.
  static void EndFailed();
  void Subscribe();
  void Unsubscribe();

  platform::BillingClient* client_ = nullptr;
  bool inventoryQueried_ = false;
};
