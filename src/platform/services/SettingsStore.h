#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace platform {

// The game's key-value settings store: integers, floats and strings by key.
// Values live in memory; Save() commits the whole store durably in one SQLite
// transaction, so a killed process leaves either the old or the new state.
//
// Reading a key with the wrong kind (GetInt of a string) gives the default,
// as the game expects of the engine's store.
class SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens, or creates, "settings.db" in dataDir (created if missing). A file
  // that cannot be read is moved aside with a logged line and the store
  // starts empty. Never throws; on a folder that cannot be written the store
  // works in memory and Save() returns false.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir);
  // A store that never touches the disk.
  static std::unique_ptr<SettingsStore> InMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Commits every value. Returns false (and logs) when the disk refused.
  bool Save();

  const std::filesystem::path& FilePath() const { return path_; }

  // The store of the running game. Installed by the game when it starts.
  static SettingsStore* Current();
  static void SetCurrent(SettingsStore* store);

 private:
  SettingsStore() = default;
  struct Db;
  std::map<std::string, Value> values_;
  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
  bool dirty_ = false;
  // Keys set or deleted since the last successful Save.
  std::set<std::string> changed_;
  // InMemory(): Save() succeeds without a file.
  bool memoryOnly_ = false;
};

}  // namespace platform
