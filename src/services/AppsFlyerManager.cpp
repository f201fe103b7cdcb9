/*
 * Keeps one tracker, built on first use, and records each event in memory, as a log line and with
 * the analytics client when one exists.
 */
#include "services/AppsFlyerManager.h"

#include <memory>

#include "platform/services/AnalyticsClient.h"
#include "platform/services/Log.h"

namespace {
std::unique_ptr<AppsFlyerManager>& Slot() {
  static std::unique_ptr<AppsFlyerManager> instance;
  return instance;
}
}  // namespace

AppsFlyerManager* AppsFlyerManager::GetInstance() {
  // After ResetInstance the next call builds a new tracker with an empty event list; pointers
  // taken before the reset no longer hold.
  if (!Slot()) Slot() = std::make_unique<AppsFlyerManager>();
  return Slot().get();
}

void AppsFlyerManager::ResetInstance() { Slot().reset(); }

void AppsFlyerManager::TrackEvent(const std::string& name, const Params& params) {
  _events.emplace_back(name, params);
  std::string line = name;
  for (const auto& [key, value] : params) line += " " + key + "=" + value;
  platform::Log::Write("AppsFlyer", line);
  // The attribution events go to the same analytics log as the others.
  if (platform::AnalyticsClient* client = platform::AnalyticsClient::Current()) {
    std::vector<platform::AnalyticsClient::Param> out;
    for (const auto& [key, value] : params) out.push_back({key, value});
    client->LogEvent(name, out);
  }
}
