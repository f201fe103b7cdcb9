/*
 * Keeps settings in memory as values tagged with their type. Getters fall back to the caller's
 * default, setters replace a value whatever its old type, and changes mark the store dirty.
 */
#include "platform/SettingsStore.h"

namespace platform {

namespace {
// Not owned here; the store set as current must outlive its use through Current.
SettingsStore* g_current = nullptr;
}

struct SettingsStore::Db {};

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDir) {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->path_ = dataDir / "settings.db";
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore());
}

SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A value of another type counts as missing, with no conversion: after SetFloat(key, 2.0f),
  // GetInt(key, 7) gives 7.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  // Set even when the new value equals the old one.
  dirty_ = true;
}
void SettingsStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  dirty_ = true;
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

// Ignores the type, so it can be true while a getter for another type still returns its default.
bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void SettingsStore::DeleteKey(const std::string& key) {
  // erase returns the number of keys removed, so deleting an unknown key does not mark the store
  // dirty.
  if (values_.erase(key)) dirty_ = true;
}
void SettingsStore::DeleteAll() {
  // Tested before the clear, which would leave nothing to tell whether anything was removed.
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool SettingsStore::Save() { return db_ != nullptr; }

SettingsStore* SettingsStore::Current() { return g_current; }
void SettingsStore::SetCurrent(SettingsStore* store) { g_current = store; }

}  // namespace platform
