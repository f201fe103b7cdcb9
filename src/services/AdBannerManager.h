#pragma once

#include "platform/scene/Behaviour.h"

// The ad manager as the screens reach it. Until the ad services exist it
// shows no banner and no interstitial, and takes the first-view notice
// without acting on it.
class AdBannerManager : public platform::Behaviour {
 public:
  ~AdBannerManager() override;

  // Nothing before the scene object has started.
  static AdBannerManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }

  void Start() override { instance_ = this; }
  void OnDestroy() override;

  virtual bool WillDisplayAD() const { return false; }
  virtual void NotifyFirstViewLoaded() {}
  // Asked for right after a board is torn down: a won stage's closing
  // sequence and the lost-stage sequence.
  virtual void ShowInterstitialAD() {}

  // ---- store: the "no ads" purchase ----
  // Switches the ads off for good (the player record keeps the flag).
  virtual void DisableAd() {}
  // ---- end of store block ----

 private:
  static AdBannerManager* instance_;
};
