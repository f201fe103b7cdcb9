/*
 * These tests pin the one text form that IsoTime writes and reads, UTC to the second with a
 * closing Z, and its conversion to local time. The local test changes the TZ variable of the whole
 * process and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/services/IsoTime.h"

namespace {

using namespace std::chrono;
using platform::IsoTime;

TEST(IsoTimeTest, WritesUtcToTheSecondAndReadsItBack) {
  const auto t =
      sys_days{year{2026} / March / 9} + hours{23} + minutes{5} + seconds{7} + milliseconds{900};
  EXPECT_EQ(IsoTime::Format(t), "2026-03-09T23:05:07Z");
  // Format drops the 900 milliseconds, so the time read back equals t rounded down to a whole
  // second, not t itself.
  EXPECT_EQ(IsoTime::Parse("2026-03-09T23:05:07Z"), floor<seconds>(t));
  EXPECT_EQ(IsoTime::Format(sys_days{year{2000} / January / 1}), "2000-01-01T00:00:00Z");
  EXPECT_EQ(IsoTime::Parse("2024-02-29T12:00:00Z"),
            sys_days{year{2024} / February / 29} + hours{12});
}

class IsoTimeRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(IsoTimeRefuses, AnythingButItsOwnForm) { EXPECT_FALSE(IsoTime::Parse(GetParam())); }

// The texts cover missing parts, another separator or offset, trailing characters, a sign in the
// year, and values out of range. 2025 is not a leap year, so its February 29 is refused.
INSTANTIATE_TEST_SUITE_P(Texts, IsoTimeRefuses,
                         ::testing::Values("", "2026-03-09", "2026-03-09T23:05:07",
                                           "2026-03-09 23:05:07Z", "2026-03-09T23:05:07+01:00",
                                           "2026-13-09T23:05:07Z", "2026-02-30T10:00:00Z",
                                           "2025-02-29T10:00:00Z", "2026-03-09T24:00:00Z",
                                           "2026-03-09T23:60:00Z", "2026-03-09T23:05:60Z",
                                           "3/9/2026 11:05:07 PM", "2026-03-09T23:05:07Zjunk",
                                           "+026-03-09T23:05:07Z"));

TEST(IsoTimeTest, LocalDatesFollowTheMachinesZone) {
  const char* old = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer from getenv. Afterwards old only
  // tells whether TZ was set at all.
  const std::string saved = old ? old : "";
  setenv("TZ", "UTC+5", 1);  // five hours behind UTC
  tzset();
  const auto t = *IsoTime::Parse("2026-03-10T03:30:15Z");
  const IsoTime::Local l = IsoTime::ToLocal(t);
  EXPECT_EQ(l.day, 9);
  EXPECT_EQ(l.hour, 22);
  EXPECT_EQ(l.minute, 30);
  EXPECT_EQ(l.second, 15);
  // Three hours later it is 01:30:15 local time on the 10th, so the key must grow across local
  // midnight.
  EXPECT_LT(l.DayKey(), IsoTime::ToLocal(t + hours(3)).DayKey());
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
