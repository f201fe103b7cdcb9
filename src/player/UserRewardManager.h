/*
 * Declares a scene behaviour that is reached through a static pointer, set in Start and cleared on
 * destruction. The pointer does not own the object.
 */
#pragma once

#include "platform/scene/Behaviour.h"

// The reward flags kept outside the player record, and the app version.
class UserRewardManager : public platform::Behaviour {
 public:
  // These are keys in the settings store; changing one makes flags saved under the old key read as
  // unset.
  static constexpr const char* REVIEW_REWARD_RECORD = "ReviewRewardRecord";
  static constexpr const char* FACEBOOK_LOGIN_REWARD_RECORD = "FacebookLoginRewardRecord";
  static constexpr const char* APP_VERTION_RECORD = "AppVersionRecord";
  static constexpr const char* APP_VERSION = "1.0.0";

  UserRewardManager() = default;
  ~UserRewardManager() override;
  UserRewardManager(const UserRewardManager&) = delete;
  UserRewardManager& operator=(const UserRewardManager&) = delete;

  // Nothing before the scene object has started.
  static UserRewardManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override;
  void OnDestroy() override;

  // Each call looks the flag up in the store, so a change made elsewhere is seen at once.
  bool ReviewRewarded() const;
  void SetReviewRewarded(bool v);
  bool FacebookLoginRewarded() const;
  void SetFacebookLoginRewarded(bool v);

 private:
  static UserRewardManager* instance_;
};
