#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/draw/Viewport.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/services/Audio.h"
#include "ui/UiFixture.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MainView.h"
#include "ui/map/MapPanel.h"
#include "ui/views/BoostPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using platform::GameObject;
using platform::Key;
using platform::Vec2;

// Counts the slides of the social panel.
class SocialPanelSpy : public FacebookLeaderboardPannel {
 public:
  void HideWindow() override { ++hides; }
  int hides = 0;
};

// The whole game scene, with the back key pressed as the player would.
class BackKeyTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    GameScene::Build(scene(), [this] { ++quits_; });
    runner_->Run(70);
    // The spy takes over from the scene's own panel once that has started.
    social_.Start();
    ui_ = UIManager::GetInstance();
    mw_ = MessageWindow::GetInstance();
    ASSERT_NE(ui_, nullptr);
    ASSERT_NE(mw_, nullptr);
  }
  void TearDown() override {
    FacebookLeaderboardPannel::ClearInstance();
    runner_.reset();
    UiFixture::TearDown();
  }

  void KeyDown() {
    runner_->KeyEvent(engine().frameCount(), Key::Escape, true);
    runner_->Run(1);
  }
  void KeyUp() {
    runner_->KeyEvent(engine().frameCount(), Key::Escape, false);
    runner_->Run(1);
  }
  // One press and release, then a few frames for what it opened.
  void BackKey() {
    KeyDown();
    KeyUp();
    runner_->Run(3);
  }
  void GoTo(int view) {
    ui_->ShowView(view);
    runner_->Run(130);
  }
  int Clicks() {
    const auto played = engine().audio().Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [](const auto& p) { return p.clip == "seButton"; }));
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
  // Into stage 1 through the map and its description, until the clock runs.
  void PlayStageOne() {
    GoTo(UIManager::VIEW_MAIN);
    Click(MapPanel::GetInstance()->stages[0].get());
    runner_->Run(70);
    ASSERT_TRUE(mw_->_stageDescWindow);
    Click(mw_->_stageDescWindow->FindChild("Delay-Play"));
    ASSERT_EQ(ui_->CurrentView(), UIManager::VIEW_GAME);
    ASSERT_TRUE(
        runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
    runner_->Run(10);
  }

  std::unique_ptr<platform::HeadlessRunner> runner_;
  SocialPanelSpy social_;
  UIManager* ui_ = nullptr;
  MessageWindow* mw_ = nullptr;
  int quits_ = 0;
};

TEST_F(BackKeyTest, TheEngineOfTheBoardIsThereOnTheTitle) {
  ASSERT_NE(GameEngine::GetInstance(), nullptr);
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_SPLASH);
}

TEST_F(BackKeyTest, OnTheTitleAndTheMapItAsksBeforeQuittingAndOnlyOkQuits) {
  for (int view : {UIManager::VIEW_SPLASH, UIManager::VIEW_MAIN}) {
    SCOPED_TRACE(view);
    if (view != ui_->CurrentView()) GoTo(view);
    engine().audio().ClearPlayed();
    BackKey();
    ASSERT_TRUE(mw_->IsMessageWindowOn());
    EXPECT_EQ(mw_->Type(), MessageWindow::MESSAGE_WINDOW_QUIT_GAME);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(quits_, 0);

    // The next press only closes the question.
    BackKey();
    EXPECT_FALSE(mw_->IsMessageWindowOn());
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(quits_, 0);
    EXPECT_EQ(ui_->CurrentView(), view);
    runner_->Run(60);
  }
  BackKey();
  ASSERT_TRUE(mw_->IsMessageWindowOn());
  mw_->OnMessageOK();
  EXPECT_EQ(quits_, 1);
}

TEST_F(BackKeyTest, WithTheStageViewShownItClosesTheDescriptionAndTheSocialPanel) {
  GoTo(UIManager::VIEW_MAIN);
  Click(MapPanel::GetInstance()->stages[0].get());
  runner_->Run(70);
  ASSERT_TRUE(mw_->_stageDescWindow);
  MainView::GetInstance()->ShowStageView();
  social_.hides = 0;
  engine().audio().ClearPlayed();

  BackKey();
  EXPECT_FALSE(mw_->_stageDescWindow);
  EXPECT_EQ(social_.hides, 1);
  EXPECT_FALSE(mw_->IsMessageWindowOn()) << "no quit question";
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_MAIN);
}

TEST_F(BackKeyTest, HoldingTheKeyDoesNothingUntilItsReleaseWhichActsOnce) {
  GoTo(UIManager::VIEW_ABOUT);
  engine().audio().ClearPlayed();
  KeyDown();
  runner_->Run(40);
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_ABOUT);
  EXPECT_EQ(Clicks(), 0);

  KeyUp();
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_SPLASH);
  EXPECT_EQ(Clicks(), 1);
  // The release is spent: the following frames do not ask again.
  runner_->Run(10);
  EXPECT_FALSE(mw_->IsMessageWindowOn());
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(BackKeyTest, TheAboutViewGoesBackToTheTitle) {
  GoTo(UIManager::VIEW_ABOUT);
  BackKey();
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_SPLASH);
  EXPECT_FALSE(mw_->IsMessageWindowOn());
  runner_->Run(130);
  // Each press acts once: on the title the next one asks to quit.
  BackKey();
  EXPECT_TRUE(mw_->IsMessageWindowOn());
}

TEST_F(BackKeyTest, OtherViewsIgnoreTheKeyWithoutASound) {
  for (int view : {UIManager::VIEW_STAGE_PASS, UIManager::VIEW_STORE}) {
    SCOPED_TRACE(view);
    GoTo(view);
    engine().audio().ClearPlayed();
    BackKey();
    EXPECT_EQ(ui_->CurrentView(), view);
    EXPECT_FALSE(mw_->IsMessageWindowOn());
    EXPECT_FALSE(mw_->IsPauseWindowShow());
    EXPECT_EQ(Clicks(), 0);
  }
}

// The first press pauses; the next acts on the pause window as its close
// button does: the window goes and the board resumes once its exit ends.
TEST_F(BackKeyTest, DuringAStageItPausesAndTheNextPressResumes) {
  PlayStageOne();
  GameEngine* board = GameEngine::GetInstance();
  engine().audio().ClearPlayed();
  BackKey();
  ASSERT_TRUE(mw_->IsPauseWindowShow());
  EXPECT_TRUE(board->IsGamePause());
  EXPECT_EQ(Clicks(), 1);

  runner_->Run(60);
  BackKey();
  EXPECT_FALSE(mw_->IsPauseWindowShow());
  EXPECT_EQ(Clicks(), 2);
  EXPECT_TRUE(board->IsGamePause()) << "paused while the window leaves";
  runner_->Run(30);
  EXPECT_FALSE(board->IsGamePause());
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_GAME);
}

// Keeps a state of the board up frame after frame, after the board's own
// step has run, so that the next frame's key handling sees it.
class HoldEachFrame : public platform::Behaviour {
 public:
  void Update() override {
    if (hold) hold();
  }
  std::function<void()> hold;
};

// While the stage cannot stop, the key opens no pause window (and makes no
// sound), as the pause button.
TEST_F(BackKeyTest, NoPauseWhileTheStageIsEnding) {
  struct Case {
    const char* what;
    std::function<void(GameEngine&)> set;
    std::function<void(GameEngine&)> undo;
  };
  const Case cases[] = {
      {"board sliding", [](GameEngine& e) { e._viewWindowSlipping = true; },
       [](GameEngine& e) { e._viewWindowSlipping = false; }},
      {"splash time", [](GameEngine& e) { e._splashTime = true; },
       [](GameEngine& e) { e._splashTime = false; }},
      {"loss pending",
       [](GameEngine& e) {
         e._pendingGameLose = true;
         e._pendingFrameCount = 0;
       },
       [](GameEngine& e) { e._pendingGameLose = false; }},
      {"win pending",
       [](GameEngine& e) {
         e._pendingGameVictory = true;
         e._pendingFrameCount = 0;
       },
       [](GameEngine& e) {
         e._pendingGameVictory = false;
         e._pendingFrameCount = 0;
       }},
  };
  PlayStageOne();
  GameEngine* board = GameEngine::GetInstance();
  auto* holder = scene().CreateObject("Holder")->AddComponent<HoldEachFrame>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    holder->hold = [&] { c.set(*board); };
    runner_->Run(1);
    engine().audio().ClearPlayed();
    BackKey();
    EXPECT_FALSE(mw_->IsPauseWindowShow());
    EXPECT_FALSE(board->IsGamePause());
    EXPECT_EQ(Clicks(), 0);
    holder->hold = nullptr;
    c.undo(*board);
    runner_->Run(1);
  }
  BackKey();
  EXPECT_TRUE(mw_->IsPauseWindowShow()) << "once the stage can stop, the key pauses again";
}

// Over a lost stage's window the key opens nothing: its buttons decide.
TEST_F(BackKeyTest, TheFailWindowGetsNoPauseWindowOverIt) {
  PlayStageOne();
  GameEngine* board = GameEngine::GetInstance();
  board->GamePause();
  mw_->StageFailed();
  runner_->Run(70);
  ASSERT_TRUE(mw_->_stageFailedWindow);
  BackKey();
  EXPECT_FALSE(mw_->IsPauseWindowShow());
  EXPECT_TRUE(mw_->_stageFailedWindow);
  EXPECT_TRUE(board->IsGamePause());
  EXPECT_FALSE(mw_->IsMessageWindowOn());
}

// The description window over the map is the topmost thing: the key closes
// it, and only the next press asks to quit.
TEST_F(BackKeyTest, TheDescriptionWindowOverTheMapClosesFirst) {
  GoTo(UIManager::VIEW_MAIN);
  Click(MapPanel::GetInstance()->stages[0].get());
  runner_->Run(70);
  ASSERT_TRUE(mw_->_stageDescWindow);
  ASSERT_FALSE(MainView::GetInstance()->stageViewShow);
  engine().audio().ClearPlayed();
  BackKey();
  EXPECT_FALSE(mw_->_stageDescWindow);
  EXPECT_FALSE(mw_->IsMessageWindowOn()) << "no quit question yet";
  EXPECT_EQ(Clicks(), 1);
  runner_->Run(40);
  BackKey();
  EXPECT_TRUE(mw_->IsMessageWindowOn());
  EXPECT_EQ(mw_->Type(), MessageWindow::MESSAGE_WINDOW_QUIT_GAME);
}

// Windows opened over one another close from the top, each as its own close
// button would.
TEST_F(BackKeyTest, StackedWindowsCloseFromTheTop) {
  GoTo(UIManager::VIEW_MAIN);
  mw_->ShowSettingWindow();
  runner_->Run(5);
  mw_->PurchaseLife();
  runner_->Run(30);
  BackKey();
  EXPECT_FALSE(mw_->_lifePurchaseWindow);
  EXPECT_TRUE(mw_->_settingWindow);
  BackKey();
  EXPECT_FALSE(mw_->_settingWindow);
  EXPECT_FALSE(mw_->IsMessageWindowOn());
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_MAIN);
}

// The boost view is left for the view it was opened from.
TEST_F(BackKeyTest, TheBoostViewGoesBackWhereItCameFrom) {
  for (int from : {UIManager::VIEW_MAIN, UIManager::VIEW_SPLASH}) {
    SCOPED_TRACE(from);
    GoTo(from);
    BoostPanel::NoteBackView(ui_->CurrentView());
    GoTo(UIManager::VIEW_BOOST);
    engine().audio().ClearPlayed();
    BackKey();
    EXPECT_EQ(ui_->CurrentView(), from);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(mw_->IsMessageWindowOn());
    runner_->Run(130);
  }
}

TEST_F(BackKeyTest, AMessageDialogDuringAStageIsAllThatCloses) {
  PlayStageOne();
  GameEngine* board = GameEngine::GetInstance();
  mw_->ShowMessage("", "Hello", MessageWindow::MESSAGE_WINDOW_QUIT_GAME);
  runner_->Run(5);
  ASSERT_TRUE(mw_->IsMessageWindowOn());
  BackKey();
  EXPECT_FALSE(mw_->IsMessageWindowOn());
  EXPECT_FALSE(mw_->IsPauseWindowShow());
  EXPECT_FALSE(board->IsGamePause());
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_GAME);
  EXPECT_EQ(quits_, 0);
}

}  // namespace
