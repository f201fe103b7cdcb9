/*
 * Moves byte records between memory and the settings store as Base64 text. Saving encodes the
 * bytes and writes the store at once; loading reverses this and answers with no bytes when the
 * text does not decode. KeepDamagedRecord has to run before the defaults are saved under the same
 * name, because saving replaces the text it copies.
 */
#include "player/DataManager.h"

#include <charconv>
#include <variant>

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

namespace {

// The store may hold an int or float under a record's name, so those are turned into text too and
// the backup can be written as a string.
std::string AsText(const platform::SettingsStore::Value& value) {
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::get<float>(value));
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

std::string DataManager::KeepDamagedRecord(const std::string& name, std::size_t length) {
  auto* store = platform::SettingsStore::Current();
  if (!store) return {};
  const std::optional<platform::SettingsStore::Value> value = store->Get(name);
  if (!value) return {};
  const std::string* text = std::get_if<std::string>(&*value);
  if (text) {
    if (text->empty()) return {};  // nothing of the player's in it
    // Valid Base64 of the expected size counts as readable, so no backup is made.
    if (auto bytes = Base64::Decode(*text); bytes && bytes->size() == length) return {};
  }
  const std::string damaged = AsText(*value);
  std::string key;
  for (int n = 1; n < 1000; ++n) {
    // The first try has no number: n = 1 gives ".bad", n = 2 gives ".bad-2".
    key = name + ".bad" + (n == 1 ? std::string() : "-" + std::to_string(n));
    if (!store->HasKey(key) || store->GetString(key, "\x01") == damaged) break;
  }
  store->SetString(key, damaged);
  store->Save();
  platform::Log::Warn("DataManager", name + " could not be read: its text is kept as " + key +
                                          " and " + name + " starts again from the defaults");
  return key;
}

// An object that a later Start has already replaced leaves the newer registration alone.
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
