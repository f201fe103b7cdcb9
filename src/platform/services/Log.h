#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Plain log lines, "<prefix> <text>", one per call. The game gives each
// feature a fixed prefix ("MyAdLog", "DataServer ", ...). Never pass tokens,
// passwords or personal ids here. A prefix that already ends in a space gets
// no second one.
class Log {
 public:
  using Sink = std::function<void(const std::string& line)>;

  // Writes one line to the current sink (stderr unless replaced).
  static void Write(std::string_view prefix, std::string_view text);

  // Replaces the sink; an empty function restores stderr. Tests use this to
  // capture lines. Returns the previous sink.
  static Sink SetSink(Sink sink);
};

}  // namespace platform
