/*
 * Prepares a stage test: a fresh store, the fixture's own random generator, the chosen stage table
 * and the counting neighbours. SetUp and Restart share ResetManagers, which drops the stage and
 * user managers and hooks the neighbours in again. TearDown undoes the hooks before the fixture's
 * members are destroyed.
 */
#include "support/StageFixture.h"

#include <unistd.h>

#include <atomic>

#include "player/UserManager.h"
#include "stages/StageData.h"

namespace {
std::atomic<int> g_counter{0};
}

void StageFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = std::filesystem::path(::testing::TempDir()) /
         ("brimvale_stages_" + std::to_string(::getpid()) + "_" + info->name() + "_" +
          std::to_string(g_counter++));
  std::filesystem::remove_all(dir_);
  store_ = platform::SettingsStore::Open(dir_);
  platform::SettingsStore::SetCurrent(store_.get());
  platform::Random::SetCurrent(&rng_);
  // Each table is read once, and again only when a test switches tables.
  static std::filesystem::path loaded = "<none>";
  if (loaded != table_) {
    StageData::SetTablePath(table_);
    StageData::ResetInstance();
    loaded = table_;
  }
  ResetManagers();
}

void StageFixture::ResetManagers() {
  StageManager::ResetInstance();
  UserManager::ResetInstance();
  // The global points at a fixture member, so TearDown has to clear it before the fixture dies.
  GameEngine::instance = &engine_;
  banner_.OnEnable();
  facebook_.Start();
  view_.Start();
  DataServerManager::SetInstance(&server_);
}

void StageFixture::TearDown() {
  StageManager::ResetInstance();
  GameEngine::ClearInstance();
  GameTopBannerView::ClearInstance();
  FacebookLeaderboardPannel::ClearInstance();
  GameView::ClearInstance();
  UserManager::ResetInstance();
  DataServerManager::SetInstance(nullptr);
  platform::Random::SetCurrent(nullptr);
  platform::SettingsStore::SetCurrent(nullptr);
  store_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void StageFixture::Restart() {
  platform::SettingsStore::SetCurrent(nullptr);
  // The old store is closed before the same folder is opened again.
  store_.reset();
  store_ = platform::SettingsStore::Open(dir_);
  platform::SettingsStore::SetCurrent(store_.get());
  // The generator is not reseeded here, so its sequence runs on across a restart.
  ResetManagers();
}
