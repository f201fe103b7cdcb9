#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// What the game asks of an analytics service: named events with named
// parameters, and a few settings of the session. A real analytics client
// implements this; the desktop build writes a local log (LocalAnalyticsLog).
class AnalyticsClient {
 public:
  using Value = std::variant<std::int64_t, double, std::string>;
  struct Param {
    std::string name;
    Value value;
  };

  virtual ~AnalyticsClient() = default;

  virtual void SetCollectionEnabled(bool enabled) = 0;
  // No id (nullopt) leaves the events unattributed.
  virtual void SetUserId(const std::optional<std::string>& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetSessionTimeout(std::chrono::seconds timeout) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Param>& params) = 0;

  // The client of the running game, or nullptr.
  static AnalyticsClient* Current();
  static void SetCurrent(AnalyticsClient* client);
};

}  // namespace platform
