#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Plain log lines, "<prefix> <text>", one per call. The game gives each
// feature a fixed prefix ("MyAdLog", "DataServer ", ...). Never pass tokens,
// passwords or personal ids here. A prefix that already ends in a space gets
// no second one.
//
// Lines go to the log file when one is open (every line) and to the
// terminal: every line when verbose (the default, for tools and tests), only
// warnings when quiet (the game without --verbose).
class Log {
 public:
  using Sink = std::function<void(const std::string& line)>;

  static constexpr const char* kFileName = "brimvale.log";
  static constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;

  // Writes one line to the current sink (the outputs unless replaced).
  static void Write(std::string_view prefix, std::string_view text);
  // A line the player should see: a problem, and what the game did about it.
  static void Warn(std::string_view prefix, std::string_view text);

  // Replaces the sink; an empty function restores the outputs. Tests use
  // this to capture lines. Returns the previous sink.
  static Sink SetSink(Sink sink);
  // While a sink runs: whether its line is a warning.
  static bool SinkLineIsWarning();
  // The outputs a line reaches without a sink (a sink that also wants the
  // usual outputs passes its lines on here).
  static void Output(const std::string& line, bool warning);

  // Opens the log file in dir, keeping the previous one as "<name>.1".
  // Once the file holds maxBytes, one last line says so and the rest of the
  // run's lines are not kept. False (and no file) when it cannot be made.
  static bool OpenFile(const std::filesystem::path& dir, std::size_t maxBytes = kMaxFileBytes);
  static void CloseFile();
  static std::filesystem::path FilePath();
  // false: the terminal gets warnings only.
  static void SetVerbose(bool verbose);
};

}  // namespace platform
