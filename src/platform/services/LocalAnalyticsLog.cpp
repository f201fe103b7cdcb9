/*
 * Records analytics as one JSON object per line, in a size-capped file and in a bounded list in
 * memory. Events and user properties are built separately and meet in Append, which trims, rotates
 * and writes; both are dropped while the log is disabled.
 */
#include "platform/services/LocalAnalyticsLog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/services/Clock.h"
#include "platform/services/IsoTime.h"

namespace platform {

namespace {

AnalyticsClient* g_current = nullptr;

nlohmann::json ToJson(const AnalyticsClient::Value& v) {
  return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

}  // namespace

AnalyticsClient* AnalyticsClient::Current() { return g_current; }

void AnalyticsClient::SetCurrent(AnalyticsClient* client) { g_current = client; }

LocalAnalyticsLog::LocalAnalyticsLog(std::filesystem::path dataDir, std::size_t maxBytes)
    : maxBytes_(maxBytes) {
  // With no directory, path_ stays empty and Append keeps lines in memory only.
  if (!dataDir.empty()) path_ = dataDir / FILE_NAME;
}

void LocalAnalyticsLog::SetUserProperty(const std::string& name, const std::string& value) {
  if (!enabled_) return;
  nlohmann::json line = {
      {"time", IsoTime::Format(WallClock::Current().Now())}, {"property", name}, {"value", value}};
  // Invalid UTF-8 is replaced, where the default handler would throw.
  Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalyticsLog::LogEvent(const std::string& name, const std::vector<Param>& params) {
  if (!enabled_) return;
  nlohmann::json p = nlohmann::json::object();
  // A repeated parameter name keeps its last value.
  for (const Param& param : params) p[param.name] = ToJson(param.value);
  nlohmann::json line = {
      {"time", IsoTime::Format(WallClock::Current().Now())}, {"event", name}, {"params", p}};
  if (userId_) line["user"] = *userId_;
  Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalyticsLog::Append(const std::string& line) {
  lines_.push_back(line);
  while (lines_.size() > kKeptLines) lines_.pop_front();
  if (path_.empty()) return;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  // The 1 is the newline. With a cap of 1000, a 950-byte file takes a 49-byte line but is moved
  // aside for a 50-byte one. A file that does not exist yet sets ec and skips this.
  if (!ec && size + line.size() + 1 > maxBytes_) {
    std::filesystem::path old = path_;
    old += ".1";
    // Replaces an earlier .1, so one old file is kept. If the move fails, the line still goes to
    // the current file.
    std::filesystem::rename(path_, old, ec);
  }
  // A line longer than the cap is still written whole, alone in its file.
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
}

}  // namespace platform
