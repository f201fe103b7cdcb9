#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/SessionRecord.h"

// Plays a recorded session headless from its start: the same seed, stage
// and starting store, the clock and every event before the frame it came
// before, to the frame the session ended. The store is kept in dataDir
// (empty: in memory) and the last frame drawn to screenshot when given.
class SessionPlay {
 public:
  struct Result {
    bool ok = false;
    std::string error;  // why the replay could not run
    std::int64_t frames = 0;
  };

  // afterStep, when given, sees the game after every frame (tests).
  static Result Replay(const SessionRecord& record, const std::filesystem::path& dataDir,
                       const std::string& screenshot,
                       const std::function<void(platform::Engine&)>& afterStep = {});
  // Reads the file (refusing a bad one with the reason) and replays it.
  static Result ReplayFile(const std::string& path, const std::filesystem::path& dataDir,
                           const std::string& screenshot,
                           const std::function<void(platform::Engine&)>& afterStep = {});
};
