/*
 * Checks two pause windows in the full scene: the one MessageWindow opens over the board, and the
 * one PauseWindow copies from its own template. SetUp brings stage 1 to a running board; a test
 * then opens a window, clicks its buttons by their place on the screen and reads the outcome from
 * the board, the coins, the current view and a counter of ads. A window closes at the click, but
 * the board goes on only when the exit has played, so the frames between the two are counted.
 * Restarting is run over a table of purses.
 */
#include <gtest/gtest.h>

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
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "stages/StageManager.h"
#include "ui/UiFixture.h"
#include "ui/game/GameView.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseButtons.h"
#include "ui/windows/PauseWindow.h"

namespace {

using platform::GameObject;
using platform::Vec2;

// Takes the game's requests for an interstitial and only counts them, so a test can tell whether
// one was asked for.
class CountingAds : public AdBannerManager {
 public:
  void ShowInterstitialAD() override { ++asked; }
  int asked = 0;
};

// The whole game scene in stage 1, the pause window opened as the board
// opens it, its buttons pressed through the pointer.
class PauseWindowTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    GameScene::Build(scene());
    ads_ = scene().CreateObject("CountingAds")->AddComponent<CountingAds>();
    runner_->Run(5);
    UserManager::GetInstance()->SetStage(1);
    UIManager::GetInstance()->ShowView(UIManager::VIEW_GAME);
    // If the board does not start within 600 frames, this ends SetUp and gtest skips the test
    // body, which would otherwise use mw_ and engine_ while they are null.
    ASSERT_TRUE(
        runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
    runner_->Run(30);
    mw_ = MessageWindow::GetInstance();
    engine_ = GameEngine::GetInstance();
  }
  void TearDown() override {
    runner_.reset();
    UiFixture::TearDown();
    // The instance is static and would carry over into the next test.
    PauseWindow::ClearInstance();
  }
  void OpenPause() {
    mw_->ShowPauseWindow();
    ASSERT_TRUE(mw_->IsPauseWindowShow());
    runner_->Run(70);  // the entrance
  }
  // A closed window and a missing child both give null and a failure that names the child; Click
  // then stops at the null.
  GameObject* PauseChild(const char* name) {
    GameObject* o = mw_->_pauseWindow ? mw_->_pauseWindow->FindChild(name) : nullptr;
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  void Click(const GameObject* o) {
    ASSERT_NE(o, nullptr);
    const auto view = platform::Viewport::For(scene(), 640, 960);
    const Vec2 s = view.WorldToScreen(o->WorldPosition().xy());
    // The pointer counts y from the top of the window, WorldToScreen from the bottom.
    runner_->Click(engine().frameCount(), {s.x, 960.0f - s.y});
    runner_->Run(2);
  }

  std::unique_ptr<platform::HeadlessRunner> runner_;
  CountingAds* ads_ = nullptr;
  MessageWindow* mw_ = nullptr;
  GameEngine* engine_ = nullptr;
};

TEST_F(PauseWindowTest, BoardStaysPausedWhileTheWindowIsOpen) {
  OpenPause();
  EXPECT_TRUE(engine_->IsGamePause());
  // Pausing does not end the stage: GameTimePlaying stays true while IsGamePause holds the board.
  EXPECT_TRUE(engine_->GameTimePlaying());
  runner_->Run(300);
  EXPECT_TRUE(engine_->IsGamePause());
  EXPECT_TRUE(mw_->IsPauseWindowShow());
}

// Resume and the close button both close the window; the board waits for
// the 0.4 s exit (24 frames) before it goes on.
TEST_F(PauseWindowTest, ResumeLetsTheBoardGoOnOnlyOnceTheExitHasPlayed) {
  for (const char* button : {"Delay-Resume", "windowCloseButton"}) {
    SCOPED_TRACE(button);
    OpenPause();
    Click(PauseChild(button));
    EXPECT_FALSE(mw_->IsPauseWindowShow());
    runner_->Run(19);  // 21 frames since the click
    EXPECT_TRUE(engine_->IsGamePause());
    // Makes 27 frames since the click, past the 24 of the exit.
    runner_->Run(6);
    EXPECT_FALSE(engine_->IsGamePause());
    EXPECT_TRUE(engine_->GameTimePlaying());
    // Nothing left open but the stage's tutorial banner.
    EXPECT_EQ(scene().Find("UI2DRoot/MessageWindow")->childCount(),
              mw_->_stageTargetBanner ? 1 : 0);
  }
}

// The purse before and after the click, whether the restart is free, and whether the stage begins
// again.
struct RestartCase {
  const char* name;
  int coins;
  bool free;
  int coinsAfter;
  bool restarts;
};

// Adds the table rows to the fixture in a class of its own, so the plain tests can go on using
// PauseWindowTest without a parameter.
class PauseRestart : public PauseWindowTest, public ::testing::WithParamInterface<RestartCase> {};

// A restart costs 500: 1234 coins leave 734, exactly 500 leave 0, and 499 are not touched because
// the shop opens instead. A free restart takes nothing, from an empty purse or a full one.
const RestartCase kRestartCases[] = {
    {"ShortByOneCoin", 499, false, 499, false},
    {"ExactPrice", 500, false, 0, true},
    {"Plenty", 1234, false, 734, true},
    {"FreeContinueWithNoCoins", 0, true, 0, true},
    {"FreeContinueKeepsAFullPurse", 5000, true, 5000, true},
};

TEST_P(PauseRestart, ChargesTheRestartUnlessFreeAndOpensTheShopWhenShort) {
  const RestartCase c = GetParam();
  UserManager::GetInstance()->SetCorns(c.coins);
  OpenPause();
  GameObject* restart = PauseChild("Delay-Restart");
  // Set after the window is open, on the very button that will be clicked.
  restart->GetComponent<PauseRestartButton>()->freeContinue = [free = c.free] { return free; };
  Click(restart);
  EXPECT_EQ(UserManager::GetInstance()->Corns(), c.coinsAfter);
  if (!c.restarts) {
    ASSERT_TRUE(mw_->_coinsPurchaseWindow);
    EXPECT_TRUE(mw_->IsPauseWindowShow());
    EXPECT_GT(mw_->_coinsPurchaseWindow->depth(), mw_->_pauseWindow->depth())
        << "the shop opens over the pause window";
    EXPECT_TRUE(engine_->IsGamePause());
    EXPECT_EQ(ads_->asked, 0);
    return;
  }
  EXPECT_FALSE(mw_->IsPauseWindowShow());
  EXPECT_FALSE(mw_->_coinsPurchaseWindow);
  // False at this point, so the wait below can end only on a board that has started anew.
  EXPECT_FALSE(engine_->GameTimePlaying()) << "the board is torn down at once";
  EXPECT_EQ(ads_->asked, 1);
  EXPECT_EQ(StageManager::GetInstance()->CurrentStage(), 1);
  EXPECT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_GAME);
  // The stage begins again and is not held paused by the closed window.
  ASSERT_TRUE(runner_->RunUntil([this] { return engine_->GameTimePlaying(); }, 600));
  runner_->Run(40);
  EXPECT_FALSE(engine_->IsGamePause());
  // Checked a second time because the new start of the stage must not charge again.
  EXPECT_EQ(UserManager::GetInstance()->Corns(), c.coinsAfter);
}

INSTANTIATE_TEST_SUITE_P(Prices, PauseRestart, ::testing::ValuesIn(kRestartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseWindowTest, GiveUpRunsTheLoseSequence) {
  UserManager::GetInstance()->SetCorns(700);
  OpenPause();
  Click(PauseChild("Delay-GiveUp"));
  EXPECT_FALSE(mw_->IsPauseWindowShow());
  EXPECT_TRUE(engine_->GameTimePlaying()) << "the sequence plays over the board";
  runner_->Run(160);
  EXPECT_FALSE(engine_->GameTimePlaying());
  EXPECT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_SPLASH);
  EXPECT_EQ(ads_->asked, 1);
  // Giving up costs no coins, unlike a restart.
  EXPECT_EQ(UserManager::GetInstance()->Corns(), 700);
}

TEST_F(PauseWindowTest, MenusWindowKeepsOneCopyAndItsButtonsReachTheGameView) {
  PauseWindow* holder = PauseWindow::GetInstance();
  ASSERT_NE(holder, nullptr);
  GameObject* host = holder->gameObject();
  // Counts live, active children only, so that an inactive template or a copy already destroyed is
  // left out.
  auto copies = [host] {
    int n = 0;
    for (int i = 0; i < host->childCount(); ++i) {
      const GameObject* c = host->GetChild(i);
      if (c->IsAlive() && c->activeSelf()) ++n;
    }
    return n;
  };
  holder->Show();
  platform::Ref<GameObject> first = holder->_currentWindow;
  holder->Show();
  // The second Show replaces the first copy; after this frame the old one must be gone.
  runner_->Run(1);
  EXPECT_FALSE(first) << "the earlier copy is destroyed";
  ASSERT_TRUE(holder->_currentWindow);
  EXPECT_EQ(copies(), 1);
  EXPECT_FALSE(holder->pauseWindowTemplate->activeSelf());

  // Continue and a click on the background let the view's pause panel go.
  for (const char* child : {"Continue", "background"}) {
    SCOPED_TRACE(child);
    GameView* view = GameView::GetInstance();
    // Pauses the view first, so that the click has a pause to lift.
    view->GamePause();
    ASSERT_TRUE(view->Paused());
    holder->Show();
    runner_->Run(1);
    Click(holder->_currentWindow->FindChild(child));
    EXPECT_FALSE(holder->_currentWindow) << "continue is the way out of the window";
    runner_->Run(65);  // the panel slides away, then the board goes on
    EXPECT_FALSE(view->Paused());
    EXPECT_FALSE(engine_->IsGamePause());
  }

  // The last click has already emptied _currentWindow, so Hide is called with no window open and
  // must leave it that way.
  holder->Hide();
  runner_->Run(1);
  EXPECT_FALSE(holder->_currentWindow);
  EXPECT_EQ(copies(), 0);
}

TEST_F(PauseWindowTest, MenusMainMenuLeavesTheStageForTheMap) {
  PauseWindow* holder = PauseWindow::GetInstance();
  holder->Show();
  runner_->Run(1);
  Click(holder->_currentWindow->FindChild("MainMenu"));
  // The board is torn down with the click, while the change to the map still has its fade to run.
  EXPECT_FALSE(engine_->GameTimePlaying());
  runner_->Run(120);
  EXPECT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_MAIN);
}

// Left in the build folder to be looked at.
TEST_F(PauseWindowTest, Screenshot) {
  OpenPause();
  const auto shots = std::filesystem::path(BRIMVALE_BINARY_DIR) / "screens";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(runner_->Screenshot((shots / "pause.png").string()));
  // Nothing here closes the first pause window before the second one is shown.
  PauseWindow::GetInstance()->Show();
  runner_->Run(1);
  EXPECT_TRUE(runner_->Screenshot((shots / "pause_menus.png").string()));
}

}  // namespace
