#pragma once

#include <functional>
#include <string>

// The ad networks as the game reaches them. On a phone these are the ad
// networks' client libraries and the app's activity; on the desktop the
// providers show the game's own house ads (DesktopAdActivity). A real client
// can be plugged in behind the same calls.

// The app's host of the main ad network: the manager calls it by method
// name ("loadAdmobInterstitial", "showRewardAdIfAvailable", ...) and it
// answers later by the manager's Notify... methods.
class AdActivity {
 public:
  virtual ~AdActivity() = default;
  virtual void Call(const std::string& method) = 0;
  virtual std::string Describe() const { return "AdActivity"; }
};

// The second ad network: interstitial and rewarded video placements and a
// fallback banner.
class SecondAdNetwork {
 public:
  enum class ShowResult { Failed, Skipped, Finished };
  using ShowDone = std::function<void(ShowResult)>;

  virtual ~SecondAdNetwork() = default;
  virtual bool IsSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool debugMode) = 0;
  virtual void Load(const std::string& placement) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  // done runs once, later, with the outcome.
  virtual void Show(const std::string& placement, ShowDone done) = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
};
