#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The desktop program's flags.
class CommandLine {
 public:
  // --frames and a replay's frame count: one hour of game time at 60 frames
  // a second. Without --frames the window runs until it is closed.
  static constexpr int kMaxFrames = 60 * 60 * 60;
  // Events a replay file may hold: more than any play of kMaxFrames frames
  // makes (a drag is three events over at least four frames).
  static constexpr int kMaxReplayEvents = 200000;

  struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    bool mute = false;
    std::optional<int> frames;  // headless: frames to run
    std::string screenshot;     // PNG written after the last frame
    std::uint64_t seed = 1;
    std::string dataDir;  // empty: the player's usual data folder
    int windowWidth = 0;  // 0: fit the display
    int windowHeight = 0;
    std::optional<int> stage;
    // Headless bot play and its record; a replay file names its own stage.
    bool autoplay = false;
    // The bot plays the line-connect mode.
    bool connect = false;
    // With --autoplay: the bot may buy props from the bar.
    bool props = false;
    std::string record;
    std::string replay;
    // --service KEY=VALUE: the online services' addresses and ids, over
    // those of the data folder's services file.
    std::map<std::string, std::string> services;
  };

  struct Result {
    bool ok = false;
    Options options;
    std::string error;  // why parsing failed, one line
  };

  // args excludes the program name. Accepts "--flag value" and "--flag=value".
  // Refuses values out of range and flags that cannot apply in the mode the
  // others choose (window, headless, --autoplay or --replay).
  static Result Parse(const std::vector<std::string>& args);
  static Result Parse(int argc, const char* const* argv);

  static std::string Usage();
};
