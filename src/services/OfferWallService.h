#pragma once

#include <functional>
#include <string>

// The offer-wall service as the game reaches it: placements whose content
// is requested, shown and dismissed, and a virtual currency whose balance
// is queried and spent. Answers come later, on the main thread, through the
// listener's callbacks. On the desktop, LocalOfferWall serves it from a
// local file or a small server.
class OfferWallService {
 public:
  struct Listener {
    std::function<void(const std::string& placement, bool available)> requestSucceeded;
    std::function<void(const std::string& placement, const std::string& error)> requestFailed;
    std::function<void(const std::string& placement)> contentReady;
    std::function<void(const std::string& placement)> contentShown;
    std::function<void(const std::string& placement)> contentDismissed;
    std::function<void(const std::string& currency, int balance)> balanceReceived;
    std::function<void(const std::string& error)> balanceFailed;
    // The service took `spent` off the balance; `balance` is what is left.
    std::function<void(const std::string& currency, int spent, int balance)> spendResponse;
    std::function<void(const std::string& error)> spendFailed;
  };

  virtual ~OfferWallService() = default;
  virtual bool IsConnected() const = 0;
  // nullptr removes the listener; no callback runs without one.
  virtual void SetListener(const Listener* listener) = 0;
  virtual void RequestContent(const std::string& placement) = 0;
  virtual bool IsContentReady(const std::string& placement) const = 0;
  virtual bool IsContentAvailable(const std::string& placement) const = 0;
  virtual void ShowContent(const std::string& placement) = 0;
  virtual void GetCurrencyBalance() = 0;
  virtual void SpendCurrency(int amount) = 0;

  static OfferWallService* Current();
  static void SetCurrent(OfferWallService* service);
};
