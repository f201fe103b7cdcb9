/*
 * Checks the fake clock's arithmetic and the process-wide choice of the current clock. SetCurrent
 * keeps the pointer it is given, so the test that installs a clock from its own stack must set it
 * back to null before returning.
 */
#include "platform/services/Clock.h"

#include <gtest/gtest.h>

using platform::FakeClock;
using platform::SystemClock;
using platform::WallClock;

namespace {

using namespace std::chrono_literals;

TEST(ClockTest, FakeClockStartsAtNewYear2026AndMovesOnlyWhenTold) {
  FakeClock clock;
  EXPECT_EQ(clock.NowMillis(), 1767225600000LL);  // 2026-01-01 00:00:00 UTC
  EXPECT_EQ(clock.NowMillis(), 1767225600000LL);
  clock.Advance(1500ms);
  EXPECT_EQ(clock.NowMillis(), 1767225601500LL);
  clock.Advance(2h);
  EXPECT_EQ(clock.NowMillis(), 1767225601500LL + 2 * 3600 * 1000);
  // Set replaces the time whatever was advanced before: 1000 s after the epoch is 1,000,000 ms.
  clock.Set(WallClock::time_point{} + 1000s);
  EXPECT_EQ(clock.NowMillis(), 1000000);
  EXPECT_EQ(FakeClock(WallClock::time_point{} + 5s).NowMillis(), 5000);
}

TEST(ClockTest, CurrentIsTheInstalledClockOrTheSystemClock) {
  FakeClock fake;
  WallClock::SetCurrent(&fake);
  EXPECT_EQ(&WallClock::Current(), &fake);
  fake.Advance(1s);
  EXPECT_EQ(WallClock::Current().Now(), fake.Now());

  WallClock::SetCurrent(nullptr);
  // Real time moves between two readings, so equality can't be asked for; the reading must lie
  // between two others, with equal ticks allowed.
  const auto before = std::chrono::system_clock::now();
  const auto now = WallClock::Current().Now();
  const auto after = std::chrono::system_clock::now();
  EXPECT_NE(dynamic_cast<SystemClock*>(&WallClock::Current()), nullptr);
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
