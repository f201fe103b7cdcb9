/*
 * Keeps two stored times, the last daily share and the start of the free continue, and derives
 * flags and countdowns from them. Start loads the times, then Refresh compares them with the clock
 * on each Update, so the flags are only as fresh as the last Refresh. UpdateShareTime and
 * StartFreeContinue set a time, store it at once and adjust the flags themselves, without waiting
 * for the next Update.
 */
#include "services/ShareManager.h"

#include <cmath>
#include <cstdio>

#include "platform/services/Clock.h"
#include "platform/services/IsoTime.h"
#include "platform/services/SettingsStore.h"
#include "ui/map/FacebookLeaderboardPannel.h"

using namespace std::chrono;

ShareManager* ShareManager::instance_ = nullptr;

namespace {

std::string TwoDigits(int h, int m, int s) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
  return text;
}

ShareManager::time_point Now() { return platform::WallClock::Current().Now(); }

}  // namespace

ShareManager::~ShareManager() {
  // Clears the pointer only if it is still this object's, so a late destruction can't unhook a
  // newer manager.
  if (instance_ == this) instance_ = nullptr;
}

void ShareManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

ShareManager::time_point ShareManager::DefaultTime() {
  return time_point(sys_days{year{2000} / January / 1});
}

ShareManager::time_point ShareManager::ReadTime(const std::string& key) {
  platform::SettingsStore* store = platform::SettingsStore::Current();
  const std::string text = store != nullptr ? store->GetString(key, "") : std::string();
  // Missing and unreadable text both end as the year 2000 default, which under a present-day clock
  // means the share is ready and the free continue is over.
  return platform::IsoTime::Parse(text).value_or(DefaultTime());
}

void ShareManager::WriteTime(const std::string& key, time_point t) {
  platform::SettingsStore* store = platform::SettingsStore::Current();
  if (store == nullptr) return;
  store->SetString(key, platform::IsoTime::Format(t));
  store->Save();
}

void ShareManager::Start() {
  instance_ = this;
  // The times must be loaded before Refresh, which would otherwise judge by the unset members.
  ReadTimeRecord();
  Refresh();
}

double ShareManager::NextUpdateIn() const {
  return platform::WallClock::Current().SecondsToNextWholeSecond();
}

void ShareManager::Update() { Refresh(); }

void ShareManager::Refresh() {
  const time_point now = Now();
  const platform::IsoTime::Local today = platform::IsoTime::ToLocal(now);
  const platform::IsoTime::Local shared = platform::IsoTime::ToLocal(shareTime);
  // Ready from the midnight after the last share; a clock set back before
  // that share's day does not make it ready again.
  if (today.DayKey() <= shared.DayKey()) {
    isShareReady = false;
    // Time left to local midnight: at 21:15:20 this gives 2, 44 and 40, shown as 02:44:40.
    nextTimeH = 23 - today.hour;
    nextTimeM = 59 - today.minute;
    nextTimeS = 60 - today.second;
  } else {
    isShareReady = true;
    nextTimeH = nextTimeM = nextTimeS = 0;
  }

  const double elapsed = duration<double>(now - freeContinueStartTime).count();
  // The window includes its start and excludes its end: 1799.9 seconds is still open, 1800 is
  // closed. A negative value means the clock now stands before the stored start.
  if (elapsed < 0 || elapsed >= FREE_CONTINUE_REWARD_TIME * 60.0) {
    isFreeContinue = false;
  } else {
    isFreeContinue = true;
    const long whole = static_cast<long>(std::floor(elapsed));
    nextFREECTimeH = 0;
    // After 125.4 seconds, whole is 125, so this gives 29 - 2 = 27 minutes and 60 - 5 = 55
    // seconds.
    nextFREECTimeM = 29 - static_cast<int>(whole / 60);
    nextFREECTimeS = 60 - static_cast<int>(whole % 60);
  }
}

std::string ShareManager::GetLeftTimeString() const {
  return TwoDigits(nextTimeH, nextTimeM, nextTimeS);
}

std::string ShareManager::GetFreeContinueTimeString() const {
  return TwoDigits(nextFREECTimeH, nextFREECTimeM, nextFREECTimeS);
}

void ShareManager::ShareDailyLife() {
  if (FacebookLeaderboardPannel* panel = FacebookLeaderboardPannel::GetInstance())
    panel->NotifyShareDailyLife();
}

void ShareManager::StartFreeContinue() {
  freeContinueStartTime = Now();
  WriteTime(FREE_CONTINUE_TIME_PREFIX, freeContinueStartTime);
  isFreeContinue = true;
  nextFREECTimeH = 0;
  nextFREECTimeM = 30;
  nextFREECTimeS = 0;
}

void ShareManager::UpdateShareTime() {
  shareTime = Now();
  WriteTime(DAILY_SHARE_TIME_PREFIX, shareTime);
  isShareReady = false;
  // The countdown reads 00:00:00 until the next Refresh works out the time to midnight.
  nextTimeH = nextTimeM = nextTimeS = 0;
}

void ShareManager::ReadTimeRecord() {
  shareTime = ReadTime(DAILY_SHARE_TIME_PREFIX);
  freeContinueStartTime = ReadTime(FREE_CONTINUE_TIME_PREFIX);
}

void ShareManager::ResetTimeRecord() {
  shareTime = freeContinueStartTime = DefaultTime();
  platform::SettingsStore* store = platform::SettingsStore::Current();
  if (store == nullptr) return;
  // Both records are set before a single Save, where two WriteTime calls would save twice. The
  // flags and countdowns change at the next Refresh.
  store->SetString(DAILY_SHARE_TIME_PREFIX, platform::IsoTime::Format(shareTime));
  store->SetString(FREE_CONTINUE_TIME_PREFIX, platform::IsoTime::Format(freeContinueStartTime));
  store->Save();
}
