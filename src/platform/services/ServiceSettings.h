#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace platform {

// Addresses, ids and keys of the online services, by name. The game's code
// holds each one's default; a player or a test changes them in the
// "services.json" file of the data folder (one JSON object of names to
// texts) or with overrides from the command line, which win.
class ServiceSettings {
 public:
  static constexpr const char* FILE_NAME = "services.json";

  ServiceSettings() = default;

  // Reads FILE_NAME in dataDir when there is one; a file that cannot be read
  // is ignored with a logged line. Then applies the overrides.
  static ServiceSettings Load(const std::filesystem::path& dataDir,
                              const std::map<std::string, std::string>& overrides);

  // The value set for key, or fallback when none is set.
  std::string Get(const std::string& key, const std::string& fallback = "") const;
  bool Has(const std::string& key) const { return values_.count(key) > 0; }
  void Set(const std::string& key, const std::string& value) { values_[key] = value; }
  const std::map<std::string, std::string>& Values() const { return values_; }

  // The settings of the running game; an empty set (every default) when none
  // is installed.
  static const ServiceSettings& Current();
  static void SetCurrent(const ServiceSettings* settings);

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace platform
