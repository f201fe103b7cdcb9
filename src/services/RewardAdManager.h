#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

// Rewarded videos: picks the network that has a video ready, shows it, and
// grants the pending reward (coins, a life, or a play-on of 60 more
// seconds) when the network reports the video watched to the end. A reward
// is paid once per show that was started: a finish with no show under way,
// or a second finish of one show, pays nothing.
class RewardAdManager : public platform::Behaviour {
 public:
  static constexpr int REWARD_PURPOSE_COINS = 1;
  static constexpr int REWARD_PURPOSE_LIFE = 2;
  static constexpr int REWARD_PURPOSE_PLAYON = 3;
  static constexpr const char* PLACEMENT = "rewardedVideo";
  static constexpr float PLAY_ON_SECONDS = 60.0f;

  ~RewardAdManager() override;

  // Nothing before the scene object has started.
  static RewardAdManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override;
  void OnDestroy() override;

  virtual bool IsRewardVideoReady();
  void ShowRewardVideoForCoins(int coinsNum) { Ask(REWARD_PURPOSE_COINS, coinsNum); }
  void ShowRewardVideoForLife(int lifeNumber) { Ask(REWARD_PURPOSE_LIFE, lifeNumber); }
  void ShowRewardVideoForPlayOn(int moveNumber) { Ask(REWARD_PURPOSE_PLAYON, moveNumber); }
  virtual void ShowRewardVideo();
  // The video was watched to the end: grants the pending reward, once.
  void HandleRewardVideoComplete();
  // The show ended without a reward (skipped or failed).
  void HandleRewardVideoEnded();

  int RewardPurpose() const { return _rewardPurpose; }
  int RewardNumber() const { return _rewardNumber; }
  bool ShowUnderWay() const { return _showUnderWay; }

 private:
  void Ask(int purpose, int number);
  void Grant();

  static RewardAdManager* instance_;
  int _rewardPurpose = 0;
  int _rewardNumber = 0;
  bool _showUnderWay = false;
  // Tells a second network's answer to this show from a late one.
  int _showId = 0;
};
