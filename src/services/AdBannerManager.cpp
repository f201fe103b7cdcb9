#include "services/AdBannerManager.h"

AdBannerManager* AdBannerManager::instance_ = nullptr;

AdBannerManager::~AdBannerManager() {
  if (instance_ == this) instance_ = nullptr;
}

void AdBannerManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}
