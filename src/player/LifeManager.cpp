/*
 * Keeps a player's lives, grants one for each full growth interval and saves count, maximum, time
 * stamp and unlimited flag in the settings store. Start and a return from pause call ReadRecords,
 * which credits the intervals that passed meanwhile; Update grants a life while the game runs.
 * lastLifeTime marks the start of the current wait and has meaning only below the maximum, so
 * leaving the full state has to reset it. Changes are written to the store as they happen.
 */
#include "player/LifeManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

LifeManager* LifeManager::instance_ = nullptr;

namespace {

constexpr int kDefaultMaxLives = 5;
constexpr long long kLifeSeconds = LifeManager::LIFE_GROW_TIME_MINUTE * 60LL;

LifeManager::TimePoint Now() {
  // Whole seconds, the same precision as the saved text, so a saved time reads back equal.
  return std::chrono::time_point_cast<std::chrono::seconds>(platform::WallClock::Current().Now());
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end: January and February belong
  // to the year before. 1970-01-01 becomes day 306 of year 1969 and the result is 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

LifeManager::~LifeManager() {
  if (instance_ == this) instance_ = nullptr;
}

void LifeManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void LifeManager::Start() {
  instance_ = this;
  ReadRecords();
}

void LifeManager::OnApplicationPause(bool paused) {
  if (!paused) ReadRecords();
}

void LifeManager::ReadRecords() {
  auto* store = platform::SettingsStore::Current();
  if (!store) return;
  maxLivesCount = store->GetInt(LIFE_MAX_COUNT_RECORD, 0);
  // A missing maximum reads as 0 and means a first run, which starts full and needs no time stamp.
  if (maxLivesCount <= 0) {
    maxLivesCount = kDefaultMaxLives;
    currentLives = kDefaultMaxLives;
    WriteInt(LIFE_MAX_COUNT_RECORD, maxLivesCount);
    WriteInt(LIFE_COUNT_RECORD, currentLives);
    return;
  }
  int stored = store->GetInt(LIFE_COUNT_RECORD, 0);
  if (stored >= maxLivesCount) {
    currentLives = maxLivesCount;
  } else {
    stored = std::max(stored, 0);
    long long hours = 0;
    if (ParseTime(store->GetString(LAST_LIFE_TIME_RECORD, ""), lastLifeTime)) {
      const long long minutes = SecondsSinceLastLife() / 60;
      hours = minutes / LIFE_GROW_TIME_MINUTE;
      if (minutes >= LIFE_GROW_TIME_MINUTE) {
        // Moves on by whole intervals only: after two and a half, two lives are due and the half
        // already waited still counts.
        lastLifeTime += std::chrono::minutes(hours * LIFE_GROW_TIME_MINUTE);
      }
    } else {
      // Below full with no readable time: the clock starts now.
      lastLifeTime = Now();
      WriteLastLifeTime();
    }
    // The minimum is taken in 64 bits, before the cast, so a very long absence cannot overflow
    // int.
    currentLives = static_cast<int>(std::min<long long>(maxLivesCount, stored + hours));
    if (hours >= 1) {
      WriteLastLifeTime();
      WriteInt(LIFE_COUNT_RECORD, currentLives);
    }
  }
  noLifeLimit = store->GetInt(NO_LIFE_LIMIT_RECORD, 0);
  // Unlimited lives were bought: never come back with fewer than full.
  if (noLifeLimit == 1 && currentLives < maxLivesCount) {
    currentLives = maxLivesCount;
    WriteInt(LIFE_COUNT_RECORD, currentLives);
  }
}

double LifeManager::NextUpdateIn() const {
  if (currentLives >= maxLivesCount) return kAtRest;
  return platform::WallClock::Current().SecondsToNextWholeSecond();
}

void LifeManager::Update() {
  if (currentLives >= maxLivesCount) return;
  currentTime = Now();
  if (SecondsSinceLastLife() >= kLifeSeconds) {
    ++currentLives;
    // The next wait starts now; ReadRecords is the place that credits several intervals at once.
    lastLifeTime = currentTime;
    WriteInt(LIFE_COUNT_RECORD, currentLives);
    WriteLastLifeTime();
  }
}

void LifeManager::UseLife() {
  if (noLifeLimit == 1 || currentLives <= 0) return;
  // Read before the decrement: only the step down from full starts the clock, and later uses leave
  // the running wait as it is.
  const bool wasFull = currentLives >= maxLivesCount;
  --currentLives;
  if (wasFull) {
    lastLifeTime = Now();
    WriteLastLifeTime();
  }
  platform::Log::Write("UseLife", " enter  ========= ");
  WriteInt(LIFE_COUNT_RECORD, currentLives);
}

void LifeManager::AddLife() {
  if (LifeFull()) return;
  platform::Log::Write("AddLife", " enter  ========= ");
  // lastLifeTime stays, so a wait in progress goes on.
  ++currentLives;
  WriteInt(LIFE_COUNT_RECORD, currentLives);
}

// UseLife takes nothing while the flag is 1, so the count filled here stays full.
void LifeManager::EnableNoLifeLimit() {
  noLifeLimit = 1;
  WriteInt(NO_LIFE_LIMIT_RECORD, 1);
  currentLives = maxLivesCount;
  WriteInt(LIFE_COUNT_RECORD, currentLives);
}

std::string LifeManager::GetTimeSinceLastGame() {
  if (LifeFull()) return "Full";
  int minutes = 0;
  int seconds = 0;
  GetTimeSinceLastGame(minutes, seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

void LifeManager::GetTimeSinceLastGame(int& minutes, int& seconds) {
  minutes = 0;
  seconds = 0;
  if (LifeFull()) return;
  // Kept within one hour: the frame check may not have added a due life yet.
  const long long left = std::clamp(kLifeSeconds - SecondsSinceLastLife(), 0LL, kLifeSeconds);
  // 125 seconds left give 2 and 5, shown as 02:05.
  minutes = static_cast<int>(left / 60);
  seconds = static_cast<int>(left % 60);
}

void LifeManager::ExpandMaxLivesTo(int t) {
  if (t <= maxLivesCount) return;
  maxLivesCount = t;
  // Never more lives than the new maximum: a count above it would be cut on
  // the next read anyway.
  currentLives = t;
  WriteInt(LIFE_COUNT_RECORD, currentLives);
  WriteInt(LIFE_MAX_COUNT_RECORD, maxLivesCount);
}

long long LifeManager::SecondsSinceLastLife() {
  const TimePoint now = Now();
  // When the device clock was set back, the wait starts again from now, so elapsed time is never
  // negative.
  if (now < lastLifeTime) {
    lastLifeTime = now;
    WriteLastLifeTime();
    return 0;
  }
  return std::chrono::duration_cast<std::chrono::seconds>(now - lastLifeTime).count();
}

void LifeManager::WriteInt(const char* key, int v) {
  auto* store = platform::SettingsStore::Current();
  if (!store) return;
  store->SetInt(key, v);
  store->Save();
}

void LifeManager::WriteLastLifeTime() {
  auto* store = platform::SettingsStore::Current();
  if (!store) return;
  store->SetString(LAST_LIFE_TIME_RECORD, FormatTime(lastLifeTime));
  store->Save();
}

std::string LifeManager::FormatTime(TimePoint t) {
  // UTC, so that a change of the local offset (summer time, travel) neither
  // gives nor takes a life.
  const long long secs =
      std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  long long days = secs / 86400;
  long long rem = secs % 86400;
  // Division truncates toward zero, so a time before 1970 needs the day moved back: -1 second
  // becomes day -1, second 86399.
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  // civil_from_days
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y0 = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March as 0, so 10 and 11 are January and February of the next calendar
  // year, which is why y adds 1.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = y0 + (m <= 2);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lldZ", y, m, d, rem / 3600,
                rem / 60 % 60, rem % 60);
  return text;
}

bool LifeManager::ParseTime(const std::string& text, TimePoint& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char zone = 0;
  int used = 0;
  // %n stores the length read but is not counted, so n is 6 without a character after the seconds
  // and 7 with one.
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n%c", &y, &mo, &d, &h, &mi, &s,
                            &used, &zone);
  // Years the clock's time point can hold, with room to spare.
  if (n < 6 || y < 1970 || y > 2200 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 ||
      s > 60 || h < 0 || mi < 0 || s < 0) {
    return false;
  }
  long long secs = 0;
  if (n == 7 && zone == 'Z' && static_cast<std::size_t>(used) + 1 == text.size()) {
    secs = DaysFromCivil(y, mo, d) * 86400 + h * 3600LL + mi * 60LL + s;
  } else if (n == 6 && static_cast<std::size_t>(used) == text.size()) {
    // A local date and time without a zone, as older records hold.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime decide whether summer time applied on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    secs = static_cast<long long>(t);
  } else {
    return false;
  }
  // out is set only on success, so a failed parse leaves the caller's time as it was.
  out = TimePoint(std::chrono::seconds(secs));
  return true;
}
