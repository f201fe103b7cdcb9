#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/StageScene.h"
#include "board/GameEngine.h"
#include "pieces/ComboManager.h"
#include "pieces/GameCube.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "player/UserManager.h"
#include "services/AppsFlyerManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameView.h"

// A game screen that records what the board tells it.
class RecordingGameView : public GameView {
 public:
  void StageVictory() override { ++victories; }
  void StageLose() override { ++losses; }
  void NotifyGameClearFinish() override { ++clearFinished; }
  int victories = 0;
  int losses = 0;
  int clearFinished = 0;
};

// A fresh engine with a fake clock and an in-memory store per test, and a
// stage scene built on it.
class BoardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSingletons();
    oldSink_ = platform::Log::SetSink([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    engine_.reset();
    ResetSingletons();
    platform::Log::SetSink(oldSink_);
  }

  static void ResetSingletons() {
    StageManager::ResetInstance();
    UserManager::ResetInstance();
    AppsFlyerManager::ResetInstance();
    ComboManager::ResetInstance();
    GameEngine::ClearInstance();
  }

  // Opens a new game (dropping any previous one) and builds the scene; the
  // stage starts in the first frame.
  GameEngine* Open(int stage, std::uint64_t seed = 1) {
    engine_.reset();
    ResetSingletons();
    platform::Engine::Options options;
    options.seed = seed;
    options.clock = &clock_;
    engine_ = std::make_unique<platform::Engine>(options);
    StageScene::Build(engine_->scene(), stage);
    board_ = StageScene::Engine(engine_->scene());
    view_.Start();  // takes over from the scene's plain screen
    return board_;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }

  // Builds the stage and lets its pieces come to rest on their cells.
  void OpenBuilt(int stage, std::uint64_t seed = 1) {
    Open(stage, seed);
    Step(1);
    while (board_->InState(GameEngine::GAME_STATE_INIT)) Step(1);
    Step(2);
    // The cases below set their own pieces on a board in play.
    board_->EndOpeningSettle();
  }

  int CountLog(const std::string& text) const {
    int n = 0;
    for (const auto& line : log_)
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  platform::FakeClock clock_;
  std::unique_ptr<platform::Engine> engine_;
  GameEngine* board_ = nullptr;
  RecordingGameView view_;
  std::vector<std::string> log_;
  platform::Log::Sink oldSink_;
};
