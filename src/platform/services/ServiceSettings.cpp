/*
 * Builds a map of names to texts from an optional JSON file, then lays the overrides on top, and
 * keeps a pointer to the set in use. That pointer is not owned: an installed object must live
 * until another one or nullptr is installed. With none installed, Current gives a shared empty
 * set.
 */
#include "platform/services/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/services/Log.h"

namespace platform {

namespace {

const ServiceSettings* g_current = nullptr;

// Large enough for any list of addresses; a bigger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& dataDir,
                                      const std::map<std::string, std::string>& overrides) {
  ServiceSettings settings;
  if (!dataDir.empty()) {
    const std::filesystem::path path = dataDir / FILE_NAME;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      const std::uintmax_t size = std::filesystem::file_size(path, ec);
      std::ifstream in(path, std::ios::binary);
      std::ostringstream text;
      if (!ec && size <= kMaxFileBytes && in) text << in.rdbuf();
      // With exceptions off, bad JSON yields a discarded value, which is not an object; text left
      // empty by a failed read ends the same way.
      const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
      if (ec || size > kMaxFileBytes || !doc.is_object()) {
        Log::Warn("Services", std::string(FILE_NAME) + " is not a JSON object; using defaults");
      } else {
        for (const auto& [key, value] : doc.items()) {
          // dump() would keep a string's quotes, so it serves numbers and booleans: 8080 becomes
          // "8080". Nulls, arrays and objects are skipped.
          if (value.is_string())
            settings.values_[key] = value.get<std::string>();
          else if (value.is_number() || value.is_boolean())
            settings.values_[key] = value.dump();
        }
      }
    }
  }
  for (const auto& [key, value] : overrides) settings.values_[key] = value;
  return settings;
}

std::string ServiceSettings::Get(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

const ServiceSettings& ServiceSettings::Current() {
  static const ServiceSettings empty;
  return g_current != nullptr ? *g_current : empty;
}

void ServiceSettings::SetCurrent(const ServiceSettings* settings) { g_current = settings; }

}  // namespace platform
