#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Stored dates as ISO-8601 UTC text to the second, "2026-01-31T23:59:59Z",
// the same on every machine whatever its language or time zone.
class IsoTime {
 public:
  using time_point = std::chrono::system_clock::time_point;

  static std::string Format(time_point t);
  // Exactly the form Format writes; anything else gives nothing.
  static std::optional<time_point> Parse(std::string_view text);

  // The calendar date and time of day of t on this machine's local clock.
  struct Local {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool SameDay(const Local& o) const {
      return year == o.year && month == o.month && day == o.day;
    }
    // Year, month and day as one comparable number.
    long DayKey() const { return (static_cast<long>(year) * 100 + month) * 100 + day; }
  };
  static Local ToLocal(time_point t);
};

}  // namespace platform
