#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A purchase as the store reports it: the signed record (originalJson) and
// its signature, with the record's fields read out for convenience. Only the
// fields inside the signed record are to be trusted, after its signature.
struct BillingPurchase {
  static constexpr int STATE_PURCHASED = 0;
  static constexpr int STATE_CANCELED = 1;
  static constexpr int STATE_PENDING = 2;

  std::string productId;
  std::string orderId;
  std::string purchaseToken;
  std::string developerPayload;
  int purchaseState = STATE_PURCHASED;
  std::int64_t purchaseTime = 0;
  std::string originalJson;
  std::string signature;
};

// A product as the store lists it.
struct BillingProduct {
  std::string productId;
  std::string title;
  std::string price;
  std::string description;
};

// What the store tells the game, on the main thread during a frame.
class BillingEvents {
 public:
  virtual ~BillingEvents() = default;
  virtual void billingSupportedEvent() {}
  virtual void billingNotSupportedEvent(const std::string& error) { (void)error; }
  virtual void queryInventorySucceededEvent(const std::vector<BillingPurchase>& purchases,
                                            const std::vector<BillingProduct>& products) {
    (void)purchases;
    (void)products;
  }
  virtual void queryInventoryFailedEvent(const std::string& error) { (void)error; }
  virtual void purchaseSucceededEvent(const BillingPurchase& purchase) { (void)purchase; }
  virtual void purchaseFailedEvent(const std::string& error, int response) {
    (void)error;
    (void)response;
  }
  virtual void consumePurchaseSucceededEvent(const BillingPurchase& purchase) { (void)purchase; }
  virtual void consumePurchaseFailedEvent(const std::string& error) { (void)error; }
};

// The in-app billing client as the game calls it. A store's client library
// implements it; the desktop build has its own provider. Every answer comes
// back as one of the events above, never from inside the call.
class BillingClient {
 public:
  // Response codes of a failed purchase.
  static constexpr int RESPONSE_USER_CANCELED = 1;
  static constexpr int RESPONSE_ITEM_UNAVAILABLE = 4;
  static constexpr int RESPONSE_ERROR = 6;
  static constexpr int RESPONSE_ITEM_ALREADY_OWNED = 7;
  static constexpr int RESPONSE_ITEM_NOT_OWNED = 8;

  virtual ~BillingClient() = default;

  virtual void QueryInventory(const std::vector<std::string>& productIds) = 0;
  virtual void PurchaseProduct(const std::string& productId, const std::string& payload) = 0;
  // Consumes the owned purchase of a product, so that it can be bought again.
  virtual void ConsumeProduct(const std::string& productId) = 0;
  // The store's own purchase screen is in front of the player.
  virtual bool FlowShowing() const { return false; }

  void Subscribe(BillingEvents* listener);
  void Unsubscribe(BillingEvents* listener);

  // The client of the running game, or nullptr.
  static BillingClient* Current();
  static void SetCurrent(BillingClient* client);

 protected:
  // Calls f on each subscriber; one that unsubscribes meanwhile is skipped.
  template <class F>
  void Raise(F f) {
    const std::vector<BillingEvents*> now = listeners_;
    for (BillingEvents* l : now) {
      if (Subscribed(l)) f(*l);
    }
  }
  bool Subscribed(const BillingEvents* listener) const;

 private:
  std::vector<BillingEvents*> listeners_;
};

}  // namespace platform
