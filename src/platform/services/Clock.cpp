/*
 * Derives times from whichever clock is installed, falling back to a function-local static system
 * clock, so Current() always has something to return.
 */
#include "platform/services/Clock.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<WallClock*> g_current{nullptr};

SystemClock& DefaultClock() {
  static SystemClock clock;
  return clock;
}

// 2026-01-01 00:00:00 UTC.
constexpr std::chrono::seconds kFakeStart{1767225600};

}  // namespace

double WallClock::SecondsToNextWholeSecond() const {
  const auto since = Now().time_since_epoch();
  // floor rounds towards the past, so the fraction stays in [0, 1) even before the epoch: 12.25 s
  // gives 0.75, and an exact second gives 1, not 0.
  const auto into = since - std::chrono::floor<std::chrono::seconds>(since);
  return 1.0 - std::chrono::duration<double>(into).count();
}

std::int64_t WallClock::NowMillis() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

WallClock& WallClock::Current() {
  WallClock* clock = g_current.load();
  return clock ? *clock : DefaultClock();
}

void WallClock::SetCurrent(WallClock* clock) { g_current.store(clock); }

WallClock::time_point SystemClock::Now() const { return std::chrono::system_clock::now(); }

FakeClock::FakeClock() : now_(time_point(kFakeStart)) {}

FakeClock::FakeClock(time_point start) : now_(start) {}

}  // namespace platform
