#include "services/DataServerManager.h"

DataServerManager* DataServerManager::instance_ = nullptr;

DataServerManager::~DataServerManager() {
  if (instance_ == this) instance_ = nullptr;
}

void DataServerManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

bool DataServerManager::UploadUserData() {
  if (facebook_id.empty()) return false;
  return true;
}
