#include "services/HouseAdManager.h"

HouseAdManager* HouseAdManager::instance_ = nullptr;

HouseAdManager::~HouseAdManager() {
  if (instance_ == this) instance_ = nullptr;
}

void HouseAdManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}
