/*
 * Gives each record test its own settings store in a private temp folder, with a fake clock and a
 * log sink that collects lines. SetUp installs these as the process-wide current services and
 * TearDown takes them out again. The record singletons outlive a test, so they are dropped at both
 * ends and at each Restart. Snapshot and Logged then let a test compare what was stored and what
 * was logged.
 */
#include "support/RecordsFixture.h"

#include <unistd.h>

#include <atomic>

#include "board/GameEngine.h"
#include "player/DataManager.h"
#include "player/RecordManager.h"
#include "player/SettingManager.h"
#include "player/UserManager.h"
#include "services/DataServerManager.h"
#include "sound/SoundTool.h"
#include "texts/LangManager.h"

namespace {
std::atomic<int> g_counter{0};

std::string Describe(const platform::SettingsStore& store, const std::string& key) {
  // Kinds are told apart so that an int rewritten as text shows up.
  if (store.HasKey(key)) {
    // The key is read through all three getters, each with its own odd fallback, so a change of
    // kind can show even where the text looks the same.
    return "s:" + store.GetString(key, "\x01") + "|i:" + std::to_string(store.GetInt(key, -7)) +
           "|f:" + std::to_string(store.GetFloat(key, -7.0f));
  }
  return "<missing>";
}
}  // namespace

void RecordsFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Process id, test name and a counter keep parallel processes and repeated tests in separate
  // folders.
  dir_ = std::filesystem::path(::testing::TempDir()) /
         ("brimvale_records_" + std::to_string(::getpid()) + "_" + info->name() + "_" +
          std::to_string(g_counter++));
  std::filesystem::remove_all(dir_);
  ResetSingletons();
  store_ = platform::SettingsStore::Open(dir_);
  platform::SettingsStore::SetCurrent(store_.get());
  platform::WallClock::SetCurrent(&clock_);
  oldSink_ = platform::Log::SetSink([this](const std::string& line) { log_.push_back(line); });
}

void RecordsFixture::TearDown() {
  ResetSingletons();
  // The installed sink captures this, so it must be gone before the fixture is destroyed.
  platform::Log::SetSink(oldSink_);
  platform::WallClock::SetCurrent(nullptr);
  // The current store is a raw pointer into store_, so it is cleared before the store is
  // destroyed.
  platform::SettingsStore::SetCurrent(nullptr);
  store_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void RecordsFixture::Restart() {
  ResetSingletons();
  platform::SettingsStore::SetCurrent(nullptr);
  // Closing first matters: a plain assignment would open the second store on dir_ while the first
  // was still alive.
  store_.reset();
  store_ = platform::SettingsStore::Open(dir_);
  platform::SettingsStore::SetCurrent(store_.get());
}

void RecordsFixture::ResetSingletons() {
  UserManager::ResetInstance();
  DataManager::ClearInstance();
  DataServerManager::SetInstance(nullptr);
  RecordManager::ResetInstance();
  SettingManager::ResetInstance();
  GameEngine::ClearInstance();
  LangManager::ResetInstance();
  SoundTool::Reset();
}

std::map<std::string, std::string> RecordsFixture::Snapshot() const {
  static const char* kKeys[] = {"UserRecord",        "CubeDataRecord",     "SettingRecord",
                                "AdDisableRecord",   "LifeMaxCountRecord", "LifeCountRecord",
                                "NoLifeLimitRecord", "LastLifeTimeRecord", "HighestStageRecord",
                                "OtherKey"};
  std::map<std::string, std::string> out;
  // Absent keys are entered too, as "<missing>", so a key that appears or vanishes changes the
  // comparison.
  for (const char* k : kKeys) out[k] = Describe(*store_, k);
  return out;
}

bool RecordsFixture::Logged(const std::string& line) const {
  for (const auto& l : log_) {
    if (l == line) return true;
  }
  return false;
}
