#include "services/RewardAdManager.h"

RewardAdManager* RewardAdManager::instance_ = nullptr;

RewardAdManager::~RewardAdManager() {
  if (instance_ == this) instance_ = nullptr;
}

void RewardAdManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}
