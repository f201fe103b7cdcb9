#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// The wall clock the game reads for "now" and for stored dates. Nothing else
// in the game reads the system time, so tests can replace it.
class WallClock {
 public:
  using time_point = std::chrono::system_clock::time_point;

  virtual ~WallClock() = default;
  virtual time_point Now() const = 0;

  // Milliseconds since the epoch by this clock.
  std::int64_t NowMillis() const;
  // Seconds until this clock next reads a whole second: when a shown
  // countdown of whole seconds next changes.
  double SecondsToNextWholeSecond() const;

  // The clock of the running game; a SystemClock until one is installed.
  static WallClock& Current();
  // Installs a clock (not owned); nullptr restores the system clock.
  static void SetCurrent(WallClock* clock);
};

class SystemClock final : public WallClock {
 public:
  time_point Now() const override;
};

// A clock that moves only when told to. Starts at 2026-01-01 00:00:00 UTC.
class FakeClock final : public WallClock {
 public:
  FakeClock();
  explicit FakeClock(time_point start);
  time_point Now() const override { return now_; }
  void Set(time_point t) { now_ = t; }
  template <class Rep, class Period>
  void Advance(std::chrono::duration<Rep, Period> d) {
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
  }

 private:
  time_point now_;
};

}  // namespace platform
