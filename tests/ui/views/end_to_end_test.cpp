#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/draw/Viewport.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/StagePlayer.h"
#include "ui/UiFixture.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"
#include "ui/map/MapPanel.h"
#include "ui/map/StageClickScript.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using platform::GameObject;
using platform::Vec2;

// The whole game from its first frame, driven only by pointer events: the
// title, the map, the stage description, the stage itself and its windows.
class EndToEnd : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Open();
    shots_ = std::filesystem::path(BRIMVALE_BINARY_DIR) / "screens";
    std::filesystem::create_directories(shots_);
  }
  void TearDown() override {
    runner_.reset();
    UiFixture::TearDown();
  }
  // A fresh program on the same data folder.
  void Open(bool restart = false) {
    runner_.reset();
    if (restart)
      Restart();
    else
      Boot();
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    GameScene::Build(scene());
    runner_->Run(90);
  }
  Vec2 ScreenOf(const GameObject* o) {
    const auto view = platform::Viewport::For(scene(), 640, 960);
    const Vec2 s = view.WorldToScreen(o->WorldPosition().xy());
    return {s.x, 960.0f - s.y};
  }
  void Click(const GameObject* o) {
    ASSERT_NE(o, nullptr);
    runner_->Click(engine().frameCount(), ScreenOf(o));
    runner_->Run(2);
  }
  void Shot(const std::string& name) {
    EXPECT_TRUE(runner_->Screenshot((shots_ / (name + ".png")).string()));
  }
  // From the title to the map.
  void ToMap() {
    ASSERT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_SPLASH);
    Click(scene().Find("UI2DRoot/Views/SplashView/PlayButton"));
    runner_->Run(130);
    ASSERT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_MAIN);
  }
  GameObject* StageButton(int stage) { return MapPanel::GetInstance()->stages[stage - 1].get(); }
  std::string MapStars(int stage) {
    return StageButton(stage)
        ->FindChild("stageStars")
        ->GetComponent<platform::Sprite>()
        ->spriteName;
  }
  // Open as the player sees it: lit, and a click opens its description.
  bool MapOpen(int stage) {
    const StageClickScript* b = StageButton(stage)->GetComponent<StageClickScript>();
    return !b->Locked() && b->_sprite->spriteName == "StageOn" && b->_sprite->alpha() > 0.0f;
  }
  bool Playing(int stage) {
    GameEngine* e = GameEngine::GetInstance();
    return e != nullptr && e->GameTimePlaying() && e->gameInitFinished &&
           GameView::GetInstance()->Stage() == stage;
  }

  std::unique_ptr<platform::HeadlessRunner> runner_;
  std::filesystem::path shots_;
};

TEST_F(EndToEnd, StageChosenOnTheMapIsWonAndTheNextOneStartsThenLostOnTime) {
  ToMap();
  EXPECT_TRUE(MapOpen(1));
  EXPECT_FALSE(MapOpen(2));
  Click(StageButton(1));
  runner_->Run(70);
  ASSERT_TRUE(MessageWindow::GetInstance()->_stageDescWindow);
  Click(MessageWindow::GetInstance()->_stageDescWindow->FindChild("Delay-Play"));
  ASSERT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_GAME);
  ASSERT_TRUE(runner_->RunUntil([&] { return Playing(1); }, 400));
  runner_->Run(120);
  Shot("stage1_in_play");

  // The player: drags on the pieces until the stage is won, within the
  // stage's time limit.
  StagePlayer player(*runner_);
  const int maxFrames = 60 * 60 * 8;
  int frames = 0, drags = 0;
  while (frames < maxFrames && !GameEngine::GetInstance()->_gamePendingV &&
         !MessageWindow::GetInstance()->_stageFailedWindow) {
    clock_.Advance(std::chrono::microseconds(16667));  // the device clock keeps pace
    if (player.Step()) ++drags;
    ++frames;
  }
  ASSERT_TRUE(GameEngine::GetInstance()->_gamePendingV)
      << "not won in " << frames << " frames, " << drags << " drags";
  const int score = GameView::GetInstance()->Score();

  // The win: its texts, the clearing run, then stage 2 on screen.
  GameObject* texts = GameView::GetInstance()->_gameoverPanel.get();
  ASSERT_TRUE(runner_->RunUntil([&] { return texts->childCount() == 2; }, 600));
  runner_->Run(45);
  Shot("stage1_won");
  ASSERT_TRUE(runner_->RunUntil([&] { return Playing(2); }, 60 * 60));
  EXPECT_EQ(UserManager::GetInstance()->Stage(), 2);
  EXPECT_FALSE(StageManager::StageLocked(2));
  EXPECT_EQ(StageManager::HighestStage(), 1);
  EXPECT_GE(StageManager::StageScore(1), score);
  const int stars = StageManager::StageStars(1);
  EXPECT_GE(stars, 1);
  const int best = StageManager::StageScore(1);
  runner_->Run(120);
  GameTopBannerView* banner = GameTopBannerView::GetInstance();
  EXPECT_EQ(banner->bannerObj->localPosition().y, static_cast<float>(banner->GetShowPos()));
  EXPECT_EQ(banner->_gatherNumLabel1->text,
            "0/" + std::to_string(StageManager::GetInstance()->GetGatherTarget(1)));
  Shot("stage2_in_play");

  // Stage 2 lost on time: the fail window.
  clock_.Advance(std::chrono::seconds(301));
  runner_->Run(20);
  ASSERT_TRUE(MessageWindow::GetInstance()->_stageFailedWindow);
  runner_->Run(60);
  Shot("stage2_failed");
  // Its close runs the lose sequence back to the title.
  Click(MessageWindow::GetInstance()->_stageFailedWindow->FindChild("windowCloseButton"));
  ASSERT_TRUE(runner_->RunUntil(
      [] { return UIManager::GetInstance()->CurrentView() == UIManager::VIEW_SPLASH; }, 400));
  runner_->Run(60);
  EXPECT_FALSE(GameEngine::GetInstance()->GameTimePlaying());

  // Back on the map: stage 2 open, stage 1 with its stars; the same after a
  // restart of the program.
  ToMap();
  EXPECT_TRUE(MapOpen(2));
  EXPECT_EQ(MapStars(1), "map_stars_" + std::to_string(stars));
  Open(/*restart=*/true);
  ToMap();
  EXPECT_TRUE(MapOpen(2));
  EXPECT_FALSE(MapOpen(3));
  EXPECT_EQ(MapStars(1), "map_stars_" + std::to_string(stars));
  EXPECT_EQ(StageManager::StageScore(1), best);
  Shot("map_after_restart");
}

}  // namespace
