/*
 * Checks what the windows around a lost or paused stage do to coins, lives, the board and the
 * current view. The fixture builds a real stage and real window templates; Lose sets the balances,
 * pauses the board and opens the fail window, and Press then calls a button script's OnClick
 * directly. Later tests use the same fixture without losing, for the continue button, the pause
 * window and the splash banner. Results that depend on a window's exit are read after a counted
 * number of frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/StageScene.h"
#include "board/GameEngine.h"
#include "platform/scene/Scene.h"
#include "player/LifeManager.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/UiFixture.h"
#include "ui/game/GameView.h"
#include "ui/views/UIManager.h"
#include "ui/windows/ContinueGameButton.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/StageFailCloseButton.h"
#include "ui/windows/StageFailHomeButton.h"
#include "ui/windows/StageFailPlayOnButton.h"
#include "ui/windows/StageFailReplayButton.h"
#include "ui/windows/WindowTemplates.h"

namespace {

using platform::GameObject;

// A stage that has been lost: the board is paused and the fail window is
// open, over the real window templates.
class StageFailWindow : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    StageScene::Build(scene(), 1);
    GameObject* root = MakeUiRoot();
    ui_ = MakeViewManager(root);
    GameObject* host = scene().CreateObject("MessageWindow", root);
    mw_ = host->AddComponent<MessageWindow>();
    GameObject* templates = scene().CreateObject("WindowTemplates", root);
    templates->SetActive(false);
    WindowTemplates::Build(templates, *mw_);
    scene().CreateObject("Managers")->AddComponent<LifeManager>();
    Step(3);
    engine_ = GameEngine::GetInstance();
    ASSERT_NE(engine_, nullptr);
    // The tests compare the board's state after a button press, so it has to be running to begin
    // with.
    ASSERT_TRUE(engine_->GameTimePlaying());
    ui_->_pendingView = UIManager::VIEW_GAME;
  }
  // Lives can just be used up here, not added, so the number asked for must not exceed what the
  // player has; the ASSERT catches that.
  void Lose(int coins, int lives) {
    UserManager::GetInstance()->SetCorns(coins);
    LifeManager* l = LifeManager::GetInstance();
    while (l->CurrentLives() > lives) l->UseLife();
    ASSERT_EQ(l->CurrentLives(), lives);
    engine_->GamePause();
    mw_->StageFailed();
    ASSERT_TRUE(mw_->_stageFailedWindow);
    Step(60);  // the entrance
  }
  // Looks the child up by name and its script by type, so a template that lacks either fails with
  // the child's name.
  template <class Script>
  void Press(const char* child) {
    GameObject* button = mw_->_stageFailedWindow->FindChild(child);
    ASSERT_NE(button, nullptr) << child;
    Script* script = button->GetComponent<Script>();
    ASSERT_NE(script, nullptr) << child;
    script->OnClick();
  }

  UIManager* ui_ = nullptr;
  MessageWindow* mw_ = nullptr;
  GameEngine* engine_ = nullptr;
};

enum class Btn { PlayOn, Replay, Home };

// The state before the press, then what is expected right after it.
struct FailCase {
  const char* name;
  Btn press;
  int coins, lives;
  // Afterwards:
  int coinsAfter, livesAfter;
  bool failOpen, coinShop, lifeShop, paused, playing;
  int view;
};

class StageFailButtons : public StageFailWindow, public ::testing::WithParamInterface<FailCase> {
 protected:
  // This overload hides the base's template of the same name, which is why the calls below name
  // the base class.
  void Press(Btn b) {
    switch (b) {
      case Btn::PlayOn:
        StageFailWindow::Press<StageFailPlayOnButton>("Delay-PlayOn");
        break;
      case Btn::Replay:
        StageFailWindow::Press<StageFailReplayButton>("Delay-Replay");
        break;
      case Btn::Home:
        StageFailWindow::Press<StageFailHomeButton>("Delay-Home");
        break;
    }
  }
};

const int G = UIManager::VIEW_GAME, M = UIManager::VIEW_MAIN;

// Playing on costs 120 coins: 119 opens the coin shop and leaves the fail window and the pause in
// place, 120 leaves 0, and 5000 leaves 4880. Replay needs a life and opens the life shop without
// one. Home also takes a life, but at zero it still leaves for the main view.
const FailCase kFailCases[] = {
    // name, press, coins, lives -> coins, lives, fail open, coin shop, life shop, paused, playing,
    // view
    {"PlayOnShortOfCoins", Btn::PlayOn, 119, 3, 119, 3, true, true, false, true, true, G},
    {"PlayOnExactPrice", Btn::PlayOn, 120, 3, 0, 3, false, false, false, false, true, G},
    {"PlayOnWithPlenty", Btn::PlayOn, 5000, 0, 4880, 0, false, false, false, false, true, G},
    {"ReplayWithoutLives", Btn::Replay, 5000, 0, 5000, 0, true, false, true, true, true, G},
    {"ReplayWithOneLife", Btn::Replay, 5000, 1, 5000, 0, false, false, false, false, false, G},
    {"HomeWithOneLife", Btn::Home, 50, 1, 50, 0, false, false, false, false, false, M},
    {"HomeWithoutLives", Btn::Home, 50, 0, 50, 0, false, false, false, false, false, M},
    {"HomeWithFullLives", Btn::Home, 50, 5, 50, 4, false, false, false, false, false, M},
};

TEST_P(StageFailButtons, SpendWhatTheButtonCostsAndNoMore) {
  const FailCase c = GetParam();
  Lose(c.coins, c.lives);
  Press(c.press);
  // No frame runs between the press and these checks, so the button's effects must be immediate.
  EXPECT_EQ(UserManager::GetInstance()->Corns(), c.coinsAfter);
  EXPECT_EQ(LifeManager::GetInstance()->CurrentLives(), c.livesAfter);
  EXPECT_EQ(static_cast<bool>(mw_->_stageFailedWindow), c.failOpen);
  EXPECT_EQ(static_cast<bool>(mw_->_coinsPurchaseWindow), c.coinShop);
  EXPECT_EQ(static_cast<bool>(mw_->_lifePurchaseWindow), c.lifeShop);
  EXPECT_EQ(engine_->IsGamePause(), c.paused);
  EXPECT_EQ(engine_->GameTimePlaying(), c.playing);
  EXPECT_EQ(ui_->CurrentView(), c.view);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, StageFailButtons, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the calls instead of running the base class's lose sequence.
struct RecordingGameView : GameView {
  int failed = 0;
  void StageFailed() override { ++failed; }
};

TEST_F(StageFailWindow, CloseButtonTakesTheLoseSequence) {
  RecordingGameView view;
  view.Start();
  Lose(1000, 2);
  GameObject* close = mw_->_stageFailedWindow->FindChild("windowCloseButton");
  close->GetComponent<StageFailCloseButton>()->OnClick();
  // The button hands over to the game view and takes neither coins nor lives itself.
  EXPECT_EQ(view.failed, 1);
  EXPECT_EQ(UserManager::GetInstance()->Corns(), 1000);
  EXPECT_EQ(LifeManager::GetInstance()->CurrentLives(), 2);
  // The view is a local object, so the shared instance must be cleared before it goes out of
  // scope.
  GameView::ClearInstance();
}

// Continue costs 500 coins unless the free continue runs; a player who has
// not reached any stage goes to the map for nothing.
TEST_F(StageFailWindow, ContinueButtonCharges500UnlessFreeOrFirstStage) {
  // At the edge of the price, 499 coins open the shop untouched and 500 leave 0; 800 leave 300.
  // With the free continue, 10 coins are enough and stay 10.
  struct Case {
    int highest, coins;
    bool free;
    int coinsAfter;
    bool coinShop;
  };
  const Case cases[] = {{0, 100, false, 100, false},
                        {3, 499, false, 499, true},
                        {3, 500, false, 0, false},
                        {3, 10, true, 10, false},
                        {3, 800, false, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.highest) + "/" + std::to_string(c.coins));
    StageManager::SetHighestStage(c.highest);
    UserManager::GetInstance()->SetCorns(c.coins);
    // Reset for each case, so that a refused continue can be told from one that moved to the main
    // view.
    ui_->_pendingView = 0;
    ContinueGameButton button;
    button.freeContinue = [free = c.free] { return free; };
    button.OnClick();
    EXPECT_EQ(UserManager::GetInstance()->Corns(), c.coinsAfter);
    EXPECT_EQ(static_cast<bool>(mw_->_coinsPurchaseWindow), c.coinShop);
    EXPECT_EQ(ui_->CurrentView(), c.coinShop ? 0 : UIManager::VIEW_MAIN);
    // Called whether or not the shop opened; the 30 frames outlast a window's exit, so the next
    // case starts without it.
    mw_->PurchaseClose();
    Step(30);
  }
}

}  // namespace

namespace {

// The pause window pauses the board once and lets it go on only when its
// exit has ended.
TEST_F(StageFailWindow, PauseWindowResumesTheBoardAfterItsExit) {
  mw_->ShowPauseWindow();
  EXPECT_TRUE(engine_->IsGamePause());
  platform::Ref<GameObject> first = mw_->_pauseWindow;
  // Resumed by hand, so that a second pause by the repeated open would be noticed.
  engine_->GameResume();
  mw_->ShowPauseWindow();
  EXPECT_FALSE(engine_->IsGamePause()) << "a second open pauses nothing";
  EXPECT_EQ(mw_->_pauseWindow, first);
  engine_->GamePause();
  Step(60);
  mw_->ClosePauseWindow();
  // The window counts as closed at once, although its object lives on until the exit has ended.
  EXPECT_FALSE(mw_->IsPauseWindowShow());
  // The board is still paused after the exit's 24 frames; the 25th destroys the window and resumes
  // it.
  Step(24);
  EXPECT_TRUE(engine_->IsGamePause());
  Step();
  EXPECT_FALSE(engine_->IsGamePause());
  EXPECT_FALSE(first);
}

TEST_F(StageFailWindow, SplashTimeBannerStartsSplashTimeWhenItHasGone) {
  mw_->ShowSplashTimeBanner();
  // Splash time has not begun after 62 frames, but has after 24 more, 86 in all, when the banner
  // is gone too.
  Step(24 + 38);
  EXPECT_FALSE(engine_->splashTime);
  Step(24);
  // Begun; on a board with nothing left to fire it may end in that frame.
  EXPECT_TRUE(engine_->splashTime || engine_->_splashTimeIndex > 0);
  EXPECT_FALSE(mw_->_splashTimeBannerObject);
}

}  // namespace
