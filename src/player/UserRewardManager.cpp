/*
 * Reads and writes reward flags straight from the settings store, keeping no copy in memory. Start
 * records the app version and publishes the instance.
 */
#include "player/UserRewardManager.h"

#include "platform/services/SettingsStore.h"

UserRewardManager* UserRewardManager::instance_ = nullptr;

namespace {

// Without a store the flag reads as false, the same as one never set.
bool Flag(const char* key) {
  auto* store = platform::SettingsStore::Current();
  return store && store->GetInt(key, 0) == 1;
}

void SetFlag(const char* key, bool v) {
  auto* store = platform::SettingsStore::Current();
  if (!store) return;
  store->SetInt(key, v ? 1 : 0);
  store->Save();
}

}  // namespace

UserRewardManager::~UserRewardManager() {
  // The check keeps a late destruction from clearing the pointer of another object that has
  // started since.
  if (instance_ == this) instance_ = nullptr;
}

void UserRewardManager::Start() {
  if (auto* store = platform::SettingsStore::Current()) {
    store->SetString(APP_VERTION_RECORD, APP_VERSION);
    store->Save();
  }
  instance_ = this;
}

void UserRewardManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

bool UserRewardManager::ReviewRewarded() const { return Flag(REVIEW_REWARD_RECORD); }
void UserRewardManager::SetReviewRewarded(bool v) { SetFlag(REVIEW_REWARD_RECORD, v); }
bool UserRewardManager::FacebookLoginRewarded() const { return Flag(FACEBOOK_LOGIN_REWARD_RECORD); }
void UserRewardManager::SetFacebookLoginRewarded(bool v) {
  SetFlag(FACEBOOK_LOGIN_REWARD_RECORD, v);
}
