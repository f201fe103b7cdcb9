#include "services/DataServerManager.h"

DataServerManager* DataServerManager::instance_ = nullptr;

bool DataServerManager::UploadUserData() {
  if (facebook_id.empty()) return false;
  return true;
}
