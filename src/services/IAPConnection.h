#pragma once

#include <memory>
#include <string>

// The store connection as the coin shop reaches it. A buy first has the
// billing client consume any purchase of the product still owned, waits for
// that to finish, then starts the store's purchase flow. `Purchasing` holds
// from the buy until an outcome: every answer of the store clears it, and so
// does a time-out when the store stops answering. Without a billing client
// every purchase ends as a failed one at once.
class IAPConnection {
 public:
  // Frames without an answer (outside the store's own purchase screen)
  // after which a purchase counts as failed.
  static constexpr int PURCHASE_TIMEOUT_FRAMES = 60 * 60;

  static IAPConnection* GetInstance();
  static void ResetInstance();
  // Puts another connection in place (tests); it is owned from then on.
  static void SetInstance(std::unique_ptr<IAPConnection> connection);

  virtual ~IAPConnection() = default;

  void Buy2000Corns() { Start("brv_2000coins"); }
  void Buy5000Corns() { Start("brv_5000coins"); }
  void Buy12000Corns() { Start("brv_12000coins"); }
  void Buy21000Corns() { Start("brv_21000coins"); }
  void Buy32000Corns() { Start("brv_32000coins"); }
  void Buy45000Corns() { Start("brv_45000coins"); }
  void Buy99999Corns() { Start("brv_99999coins"); }
  void Buy2Minutes() { Start("brv_2min"); }
  void Buy5Minutes() { Start("brv_5min"); }
  void BuyDisableAD() { Start("brv_removead"); }
  void BuyFPackage() { Start("brv_fullpack"); }

  void ReadProductInfo() {}
  void RestorePurchaseEx() {}
  bool NetworkActive() const { return true; }
  std::string GetFURL() const { return {}; }
  std::string GetFSourceApp() const { return {}; }

  bool Purchasing() const { return _purchasing; }
  void SetPurchasing(bool v);

  // From the store's events: a consume has finished (the product's id, or
  // empty when the store did not say which); the buy waiting for it goes on.
  void OnConsumeFinished(const std::string& productId);
  // Once a frame; the time-out does not run while the store's purchase
  // screen is in front of the player.
  void Tick(bool storeScreenShowing);
  // The product whose consume a buy waits for; empty when none.
  const std::string& WaitingConsume() const { return _waitingConsume; }

 protected:
  // A purchase is under way from here until its outcome arrives.
  void Start(const std::string& productId) {
    SetPurchasing(true);
    Buy(productId);
  }
  // Starts the purchase of a product id.
  virtual void Buy(const std::string& productId);
  // Ends a purchase that had no outcome: tells the player it failed.
  void Fail(const std::string& why);

  bool _purchasing = false;

 private:
  std::string _waitingConsume;
  int _waitFrames = 0;
  static std::unique_ptr<IAPConnection> instance_;
};
