// The real game in a window (SDL's dummy video driver): the title left
// alone runs next to no frames, and what the clock drives on it still
// changes when due.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Game.h"
#include "app/GameScene.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/services/Log.h"
#include "services/ShareManager.h"
#include "support/TempDir.h"

namespace {

class IdleWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    quiet_ = platform::Log::SetSink([](const std::string&) {});
    platform::Engine::Options options;
    options.dataDir = dir_.path();
    game_ = std::make_unique<Game>(options);
    ASSERT_TRUE(window_.Open({320, 480})) << window_.error();
    platform::WidgetMeasures::Install();
    GameScene::Build(engine().scene());
    window_.Present(engine());
    window_.Run(engine(), 150);  // the title's entrance
  }
  void TearDown() override {
    game_.reset();
    platform::Log::SetSink(quiet_);
  }
  platform::Engine& engine() { return game_->engine(); }

  testing_support::TempDir dir_;
  platform::Log::Sink quiet_;
  std::unique_ptr<Game> game_;
  platform::SdlWindow window_;
};

TEST_F(IdleWindowTest, TheTitleLeftAloneRunsAFewFramesASecond) {
  const auto run = window_.framesRun();
  const auto counted = engine().frameCount();
  window_.Run(engine(), 120);
  EXPECT_EQ(engine().frameCount() - counted, 120) << "game time keeps pace";
  EXPECT_LE(window_.framesRun() - run, 12) << "the countdowns' seconds, and the frames after";
}

TEST_F(IdleWindowTest, TheShareCountdownTicksEverySecondWhileTheTitleSleeps) {
  ShareManager* share = ShareManager::GetInstance();
  ASSERT_NE(share, nullptr);
  share->UpdateShareTime();  // shared now: the countdown to midnight runs
  std::set<std::string> shown;
  const auto run = window_.framesRun();
  for (int i = 0; i < 10; ++i) {
    window_.Run(engine(), 15);
    shown.insert(share->GetLeftTimeString());
  }
  EXPECT_GE(shown.size(), 2u) << "two and a half seconds of a seconds countdown";
  EXPECT_LE(window_.framesRun() - run, 30);
}

}  // namespace
