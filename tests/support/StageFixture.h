#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/GameEngine.h"
#include "platform/services/Random.h"
#include "platform/services/SettingsStore.h"
#include "services/DataServerManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"
#include "ui/map/FacebookLeaderboardPannel.h"

// Stand-ins that record what the stage side asks of its neighbours.
struct CountingEngine : GameEngine {
  int victoryCalls = 0;
  bool enemies = false;
  int enemyNum = 0;
  void GameVictoryPending() override {
    ++victoryCalls;
    GameEngine::GameVictoryPending();
  }
  bool HasCubeEnemy() const override { return enemies; }
  int CubeEnemyNum() const override { return enemyNum; }
};

struct CountingBanner : GameTopBannerView {
  int updates = 0;
  void UpdateTargetObj() override { ++updates; }
};

struct RecordingFacebook : FacebookLeaderboardPannel {
  std::vector<int> finished, leaderboards, posted;
  void NotifyStageFinished(int stage) override { finished.push_back(stage); }
  void ConstructScoresLeaderBoard(int stage) override { leaderboards.push_back(stage); }
  void PostMyScoreToFacebook(int stage) override { posted.push_back(stage); }
};

struct CountingServer : DataServerManager {
  int uploads = 0;
  bool UploadUserData() override {
    ++uploads;
    return true;
  }
};

// A fresh store in a temp folder, the neighbours above registered, and the
// stage table of the given file (the game's own unless told). Restart()
// reopens the store and drops the managers, as a new run would.
class StageFixture : public ::testing::Test {
 protected:
  explicit StageFixture(std::filesystem::path table = {}) : table_(std::move(table)) {}
  void SetUp() override;
  void TearDown() override;
  void Restart();

  static std::filesystem::path SmallTable() {
    return std::filesystem::path(BRIMVALE_TEST_DATA_DIR) / "stages_small.txt";
  }
  StageManager& Stages() { return *StageManager::GetInstance(); }
  platform::SettingsStore& Store() { return *store_; }

  CountingEngine engine_;
  CountingBanner banner_;
  RecordingFacebook facebook_;
  CountingServer server_;
  GameView view_;
  platform::Random rng_{7};
  std::filesystem::path dir_;

 private:
  void ResetManagers();
  std::filesystem::path table_;
  std::unique_ptr<platform::SettingsStore> store_;
};
