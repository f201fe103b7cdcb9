#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// The attribution service: named events with text parameters. The desktop
// build keeps them in memory, writes a log line per event and hands each to
// the analytics client (the local analytics log).
class AppsFlyerManager {
 public:
  using Params = std::map<std::string, std::string>;

  static AppsFlyerManager* GetInstance();
  static void ResetInstance();

  virtual ~AppsFlyerManager() = default;
  virtual void TrackEvent(const std::string& name, const Params& params);

  const std::vector<std::pair<std::string, Params>>& Events() const { return _events; }

 private:
  std::vector<std::pair<std::string, Params>> _events;
};
