#include "player/DataManager.h"

#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "player/Base64.h"

DataManager* DataManager::instance_ = nullptr;

void DataManager::saveRecord(const std::string& name, const std::vector<std::uint8_t>& data) {
  auto* store = platform::SettingsStore::Current();
  if (!store) return;
  store->SetString(name, Base64::Encode(data));
  store->Save();
}

std::vector<std::uint8_t> DataManager::loadRecord(const std::string& name) {
  auto* store = platform::SettingsStore::Current();
  if (!store) return {};
  auto bytes = Base64::Decode(store->GetString(name, ""));
  if (!bytes) return {};
  return *bytes;
}

DataManager::~DataManager() {
  if (instance_ == this) instance_ = nullptr;
}

void DataManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void DataManager::Start() {
  instance_ = this;
  platform::Log::Write("DataManager", "InitData....");
}
