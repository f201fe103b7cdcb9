#pragma once

#include "platform/scene/Behaviour.h"

// Rewarded videos as the windows reach them: what the pending video is for
// and how much. Until the video networks exist no video is ever ready, so
// the video buttons stay greyed and nothing is granted.
class RewardAdManager : public platform::Behaviour {
 public:
  static constexpr int REWARD_PURPOSE_COINS = 1;
  static constexpr int REWARD_PURPOSE_LIFE = 2;
  static constexpr int REWARD_PURPOSE_PLAYON = 3;

  ~RewardAdManager() override;

  // Nothing before the scene object has started.
  static RewardAdManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override { instance_ = this; }
  void OnDestroy() override;

  virtual bool IsRewardVideoReady() { return false; }
  void ShowRewardVideoForCoins(int coinsNum) { Ask(REWARD_PURPOSE_COINS, coinsNum); }
  void ShowRewardVideoForLife(int lifeNumber) { Ask(REWARD_PURPOSE_LIFE, lifeNumber); }
  void ShowRewardVideoForPlayOn(int moveNumber) { Ask(REWARD_PURPOSE_PLAYON, moveNumber); }
  virtual void ShowRewardVideo() {}

  int RewardPurpose() const { return _rewardPurpose; }
  int RewardNumber() const { return _rewardNumber; }

 private:
  void Ask(int purpose, int number) {
    _rewardPurpose = purpose;
    _rewardNumber = number;
    ShowRewardVideo();
  }

  static RewardAdManager* instance_;
  int _rewardPurpose = 0;
  int _rewardNumber = 0;
};
