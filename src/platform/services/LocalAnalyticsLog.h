#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AnalyticsClient.h"

namespace platform {

// The desktop analytics service: every event becomes one JSON line in
// "analytics.log" in the data folder (time, event, parameters). The file is
// capped: when a line would take it past maxBytes it becomes
// "analytics.log.1" (replacing the older one) and a new file starts, so the
// two never hold more than twice the cap. The last lines are also kept in
// memory, for tests and for a run without a data folder.
class LocalAnalyticsLog final : public AnalyticsClient {
 public:
  static constexpr const char* FILE_NAME = "analytics.log";
  static constexpr std::size_t kDefaultMaxBytes = 256 * 1024;
  static constexpr std::size_t kKeptLines = 200;

  // An empty folder keeps the lines in memory only.
  explicit LocalAnalyticsLog(std::filesystem::path dataDir,
                             std::size_t maxBytes = kDefaultMaxBytes);

  void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
  void SetUserId(const std::optional<std::string>& id) override { userId_ = id; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetSessionTimeout(std::chrono::seconds timeout) override { timeout_ = timeout; }
  void LogEvent(const std::string& name, const std::vector<Param>& params) override;

  const std::deque<std::string>& Lines() const { return lines_; }
  const std::optional<std::string>& UserId() const { return userId_; }
  std::chrono::seconds SessionTimeout() const { return timeout_; }
  bool CollectionEnabled() const { return enabled_; }
  const std::filesystem::path& FilePath() const { return path_; }

 private:
  void Append(const std::string& line);

  std::filesystem::path path_;
  std::size_t maxBytes_;
  std::deque<std::string> lines_;
  std::optional<std::string> userId_;
  std::chrono::seconds timeout_{1800};
  bool enabled_ = true;
};

}  // namespace platform
