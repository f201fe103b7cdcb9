#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform {

// The platform's protected store for credentials (access tokens): a file of
// its own in the data folder, readable by the player's account only, kept
// apart from the settings store and never logged. Save() replaces the file
// whole, so a killed process leaves the old or the new one.
class CredentialStore {
 public:
  static constexpr const char* FILE_NAME = "credentials.json";

  // Opens (or starts) FILE_NAME in dataDir. A file that cannot be read
  // counts as empty.
  static std::unique_ptr<CredentialStore> Open(const std::filesystem::path& dataDir);
  static std::unique_ptr<CredentialStore> InMemory();

  std::string Get(const std::string& key) const;
  void Set(const std::string& key, const std::string& value);
  void Erase(const std::string& key);
  // Writes the file (owner read and write only). False when the disk refused.
  bool Save();

  const std::filesystem::path& FilePath() const { return path_; }

  static CredentialStore* Current();
  static void SetCurrent(CredentialStore* store);

 private:
  CredentialStore() = default;
  std::map<std::string, std::string> values_;
  std::filesystem::path path_;  // empty: in memory
};

}  // namespace platform
