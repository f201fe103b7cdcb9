#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "services/AdNetworks.h"

namespace platform {
class GameObject;
class Label;
}  // namespace platform

// The desktop's host of the main ad network. It has no network behind it:
// the interstitial and the banner show the game's own house ads (the
// maker's other games), and a rewarded video is a house-ad panel with a
// short countdown; closing it after the countdown reports the video
// finished, before it reports it skipped. Every window can be closed at once
// except the video's reward, which waits for its countdown. Answers reach
// the ad manager in the next frame, as a phone's activity messages would.
class DesktopAdActivity : public platform::Behaviour, public AdActivity {
 public:
  static constexpr int REWARD_COUNTDOWN_SECONDS = 5;
  static constexpr int OVERLAY_DEPTH = 95000;

  // One house ad: a game of the maker's, with its picture.
  struct Creative {
    std::string name;
    std::string packageId;
    std::string builtInSprite;  // when there is no downloaded picture
    int entry = -1;             // house-ad entry, -1 for a built-in one
  };

  // The back key closes the ad on top (a video closed early pays nothing);
  // true when there was one.
  static bool HandleBackKey();

  ~DesktopAdActivity() override {
    if (instance_ == this) instance_ = nullptr;
  }
  // Like a phone's host, it has a video at hand from the start.
  void Start() override;
  void Call(const std::string& method) override;
  std::string Describe() const override { return "desktop house ads"; }
  void Update() override;
  // Frames while notices wait or a rewarded video counts down.
  double NextUpdateIn() const override {
    return notices_.empty() && !(reward_ && rewardFramesLeft_ > 0) ? kAtRest : 0.0;
  }
  void OnDestroy() override;

  bool InterstitialShowing() const { return static_cast<bool>(interstitial_); }
  bool BannerShowing() const { return static_cast<bool>(banner_); }
  bool RewardShowing() const { return static_cast<bool>(reward_); }
  platform::GameObject* InterstitialWindow() const { return interstitial_.get(); }
  platform::GameObject* BannerObject() const { return banner_.get(); }
  platform::GameObject* RewardWindow() const { return reward_.get(); }
  // Seconds left on the video's countdown.
  int RewardSecondsLeft() const;
  // The close buttons, as the player's click reaches them.
  void CloseInterstitial();
  void CloseReward();

  // The next creative in turn: downloaded house ads first, else built-in.
  Creative NextCreative();

 private:
  void Post(std::function<void()> notice);
  platform::GameObject* Host() const;
  platform::GameObject* BuildWindow(const std::string& name, const Creative& c, bool video);
  void OpenStorePage(const Creative& c);
  void ShowBanner();

  static DesktopAdActivity* instance_;
  std::deque<std::function<void()>> notices_;
  platform::Ref<platform::GameObject> interstitial_;
  platform::Ref<platform::GameObject> banner_;
  platform::Ref<platform::GameObject> reward_;
  platform::Ref<platform::Label> countdown_;
  int rewardFramesLeft_ = 0;
  int turn_ = 0;
};
