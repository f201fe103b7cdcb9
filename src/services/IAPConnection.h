#pragma once

#include <memory>
#include <string>

// The store connection as the coin shop reaches it. Until the billing
// service exists every purchase ends as a failed one at once.
class IAPConnection {
 public:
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
  void SetPurchasing(bool v) { _purchasing = v; }

 protected:
  // A purchase is under way from here until its outcome arrives.
  void Start(const std::string& productId) {
    _purchasing = true;
    Buy(productId);
  }
  // Starts the store's purchase flow for a product id.
  virtual void Buy(const std::string& productId);

  bool _purchasing = false;

 private:
  static std::unique_ptr<IAPConnection> instance_;
};
