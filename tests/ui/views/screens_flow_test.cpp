/*
 * Plays the assembled game scene through simulated clicks and keys and checks which view, window
 * or record each step leads to. Click turns an object's world position into window pixels, sends
 * the event through the runner and runs two frames, so a test can assert right after it. Whatever
 * takes longer, such as a fade, a window's entrance or the start of the board, gets its own run of
 * frames before the next click or picture. Each test runs some frames before it first asks the
 * managers for anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/draw/Viewport.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/WidgetMeasures.h"
#include "player/LifeManager.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/UiFixture.h"
#include "ui/map/MapPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using platform::GameObject;
using platform::Vec2;

// The whole game scene, driven by pointer events as a player would. The
// screenshots it leaves in the build folder are there to be looked at.
class ScreensFlow : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    GameScene::Build(scene());
    shots_ = std::filesystem::path(BRIMVALE_BINARY_DIR) / "screens";
    std::filesystem::create_directories(shots_);
  }
  void TearDown() override {
    runner_.reset();
    UiFixture::TearDown();
  }
  // Window pixels (y down) of an object's world position.
  Vec2 ScreenOf(const GameObject* o) {
    // The size here and the 960 in the flip below belong together: both describe a 640 by 960
    // window.
    const auto view = platform::Viewport::For(scene(), 640, 960);
    const Vec2 s = view.WorldToScreen(o->WorldPosition().xy());
    // WorldToScreen counts y from the bottom and the pointer counts it from the top, so a y of 900
    // becomes 60.
    return {s.x, 960.0f - s.y};
  }
  void Click(const GameObject* o) {
    // Stops a lookup that found nothing before ScreenOf reads its position. Only the click is
    // given up; the test goes on.
    ASSERT_NE(o, nullptr);
    runner_->Click(engine().frameCount(), ScreenOf(o));
    runner_->Run(2);
  }
  void Shot(const std::string& name) {
    EXPECT_TRUE(runner_->Screenshot((shots_ / (name + ".png")).string()));
  }
  GameObject* Find(const char* path) { return scene().Find(path); }

  std::unique_ptr<platform::HeadlessRunner> runner_;
  std::filesystem::path shots_;
};

TEST_F(ScreensFlow, TitleMapDescriptionAndOnToTheStage) {
  runner_->Run(90);
  UIManager* ui = UIManager::GetInstance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->CurrentView(), UIManager::VIEW_SPLASH);
  Shot("title");

  Click(Find("UI2DRoot/Views/SplashView/PlayButton"));
  // The current view changes with the request, while the fade still has 120 frames to run; hence
  // the 130 before the picture.
  EXPECT_EQ(ui->CurrentView(), UIManager::VIEW_MAIN);
  runner_->Run(130);
  Shot("map");

  // Stage 1 is open on a fresh record; stage 2 is locked and ignores clicks.
  MapPanel* map = MapPanel::GetInstance();
  ASSERT_NE(map, nullptr);
  // The array counts from 0, so index 1 is stage 2.
  Click(map->stages[1].get());
  runner_->Run(10);
  EXPECT_FALSE(MessageWindow::GetInstance()->_stageDescWindow);
  Click(map->stages[0].get());
  EXPECT_EQ(UserManager::GetInstance()->Stage(), 1);
  ASSERT_TRUE(MessageWindow::GetInstance()->_stageDescWindow);
  runner_->Run(70);
  Shot("description");

  Click(MessageWindow::GetInstance()->_stageDescWindow->FindChild("Delay-Play"));
  EXPECT_FALSE(MessageWindow::GetInstance()->_stageDescWindow);
  EXPECT_EQ(ui->CurrentView(), UIManager::VIEW_GAME);
  // The game screen may show its next-stage panel before the board starts.
  ASSERT_NE(GameEngine::GetInstance(), nullptr);
  EXPECT_TRUE(runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
  runner_->Run(60);
  Shot("game");

  // The board asks for the fail window when the stage is lost.
  GameEngine::GetInstance()->GamePause();
  MessageWindow::GetInstance()->StageFailed();
  runner_->Run(70);
  Shot("fail");
  Click(MessageWindow::GetInstance()->_stageFailedWindow->FindChild("Delay-Home"));
  runner_->Run(130);
  EXPECT_EQ(ui->CurrentView(), UIManager::VIEW_MAIN);
  // Read after the whole trip through start, loss and way home, so a life taken twice on the way
  // would show.
  EXPECT_EQ(LifeManager::GetInstance()->CurrentLives(), 4);
}

TEST_F(ScreensFlow, StagePassViewFillsItsStarsAfterTheFade) {
  runner_->Run(5);
  UserManager::GetInstance()->SetStage(3);
  UIManager::GetInstance()->ShowView(UIManager::VIEW_STAGE_PASS);
  // The fade uses 120 of these frames and leaves 80 for the stars.
  runner_->Run(200);
  Shot("pass");
  // Stage 3 was not played here, and showing its pass view must not give it a score.
  EXPECT_EQ(StageManager::StageScore(3), 0);
  MessageWindow::GetInstance()->ShowMessage("", MessageWindow::MESSAGE_QUIT_GAME,
                                            MessageWindow::MESSAGE_WINDOW_QUIT_GAME);
  runner_->Run(70);
  Shot("dialog");
}

TEST_F(ScreensFlow, PlayWithNoLivesLeftOpensTheLifeShopOverTheDescription) {
  runner_->Run(5);
  LifeManager* lives = LifeManager::GetInstance();
  ASSERT_NE(lives, nullptr);
  while (lives->CurrentLives() > 0) lives->UseLife();
  UIManager::GetInstance()->ShowView(UIManager::VIEW_MAIN);
  runner_->Run(130);
  Click(MapPanel::GetInstance()->stages[0].get());
  runner_->Run(70);
  MessageWindow* mw = MessageWindow::GetInstance();
  // The description opens even with no lives; it is Play that turns the player away.
  Click(mw->_stageDescWindow->FindChild("Delay-Play"));
  EXPECT_TRUE(mw->_lifePurchaseWindow);
  EXPECT_TRUE(mw->_stageDescWindow) << "the description stays open";
  EXPECT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_MAIN);
  runner_->Run(30);
  Shot("no_lives");
}

TEST_F(ScreensFlow, BackKeyOnTheTitleAsksToQuit) {
  runner_->Run(70);
  // Press and release are stamped one frame apart, and the three frames run afterwards cover both.
  runner_->KeyEvent(engine().frameCount(), platform::Key::Escape, true);
  runner_->KeyEvent(engine().frameCount() + 1, platform::Key::Escape, false);
  runner_->Run(3);
  MessageWindow* mw = MessageWindow::GetInstance();
  ASSERT_TRUE(mw->IsMessageWindowOn());
  EXPECT_EQ(mw->Type(), MessageWindow::MESSAGE_WINDOW_QUIT_GAME);
}

}  // namespace
