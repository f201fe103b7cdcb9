#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace platform {

class DataFolderLock;

// The game's key-value settings store: integers, floats and strings by key.
// Values live in memory; Save() commits the whole store durably in one SQLite
// transaction, so a killed process leaves either the old or the new state.
//
// Reading a key with the wrong kind (GetInt of a string) gives the default,
// as the game expects of the engine's store.
//
// The store holds the data folder's lock (DataFolderLock) while it is open.
// It reads the file row by row: a row it cannot read (an unknown kind, a value
// of another type than its kind, NULL, an integer out of range) is moved into
// the table "settings_bad" of the same file, with its key, kind, value and the
// reason, and reported in one log line; every other row is kept.
class SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;

  static constexpr const char* kFileName = "settings.db";
  static constexpr const char* kBadRowsTable = "settings_bad";

  // Opens, or creates, "settings.db" in dataDir (created if missing). Never
  // throws. The file is moved aside ("settings.db.bad-N") and the store
  // starts empty only when SQLite cannot read it as a database of ours. When
  // the file or folder cannot be used as it is (permissions, a dangling link,
  // another copy of the game holding the folder, another program locking the
  // file) nothing is moved: one log line says what is wrong and how to fix it,
  // the store works in memory (with what could be read) and Save() returns
  // false. Problem() keeps that line.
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

  // The value under key, of whatever kind; nothing when missing.
  std::optional<Value> Get(const std::string& key) const;
  // Sets the value of whatever kind it holds.
  void Set(const std::string& key, const Value& value);
  // Every value, by key (a replay's starting store).
  const std::map<std::string, Value>& Values() const { return values_; }

  // Commits every value. Returns false when nothing reaches the disk; a
  // failure is logged once for each new reason.
  bool Save();

  const std::filesystem::path& FilePath() const { return path_; }
  // Save() can reach the file (always true for InMemory()).
  bool OnDisk() const { return memoryOnly_ || db_ != nullptr; }
  // Why an opened store works in memory only; empty when it does not.
  const std::string& Problem() const { return problem_; }

  // The store of the running game. Installed by the game when it starts.
  static SettingsStore* Current();
  static void SetCurrent(SettingsStore* store);

 private:
  SettingsStore() = default;
  // Logs the problem once and keeps it; Save() then returns false.
  void RunInMemory(std::string problem);
  struct Db;
  std::map<std::string, Value> values_;
  std::filesystem::path path_;
  // Released after the file is closed.
  std::unique_ptr<DataFolderLock> lock_;
  std::unique_ptr<Db> db_;
  std::string problem_;
  std::string lastSaveError_;
  bool dirty_ = false;
  // Keys set or deleted since the last successful Save.
  std::set<std::string> changed_;
  // InMemory(): Save() succeeds without a file.
  bool memoryOnly_ = false;
};

}  // namespace platform
