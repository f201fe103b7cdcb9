#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/LifeManager.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/SceneFixture.h"
#include "ui/game/GameView.h"
#include "ui/game/PauseButton.h"
#include "ui/game/StageCompletePanel.h"
#include "ui/game/StageTargetBannerClickScript.h"
#include "ui/map/CurrentLifeAddTimeLabel.h"
#include "ui/views/BoostPanel.h"
#include "ui/views/LocalLeaderBoardPanel.h"
#include "ui/views/MenuButtons.h"
#include "ui/views/SplashView.h"
#include "ui/views/UIManager.h"
#include "ui/windows/ContinueGameButton.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseWindow.h"

namespace {

using platform::GameObject;

class MenuButtons : public SceneFixture {
 protected:
  GameObject* Title(const char* name) {
    return Find("UI2DRoot/Views/SplashView/" + std::string(name));
  }
  GameObject* Boost(const std::string& path) { return Find("UI2DRoot/Views/BoostView/" + path); }
  // Into stage 1 until its clock runs.
  void PlayStageOne() {
    UserManager::GetInstance()->SetStage(1);
    GoTo(UIManager::VIEW_GAME);
    ASSERT_TRUE(
        runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
    runner_->Run(10);
  }
};

// The title's round buttons each lead somewhere, and each has a way back.
TEST_F(MenuButtons, TitleButtonsAndTheirWaysBack) {
  Click(Title("AboutButton"));
  EXPECT_EQ(ui()->CurrentView(), UIManager::VIEW_ABOUT);
  runner_->Run(130);
  Click(Find("UI2DRoot/Views/AboutView/AboutBackButton"));
  EXPECT_EQ(ui()->CurrentView(), UIManager::VIEW_SPLASH);
  runner_->Run(130);

  Click(Title("SettingButton"));
  EXPECT_TRUE(mw()->_settingWindow);
  runner_->Run(80);
  Click(In(mw()->_settingWindow.get(), "windowCloseButton"));
  EXPECT_FALSE(mw()->_settingWindow);
  runner_->Run(40);

  Click(Title("BoostButton"));
  EXPECT_EQ(ui()->CurrentView(), UIManager::VIEW_BOOST);
  runner_->Run(130);
  EXPECT_EQ(Boost("")->localPosition(), (platform::Vec3{0, 0, 0})) << "on screen";
  Click(Boost("BoostBackButton"));
  EXPECT_EQ(ui()->CurrentView(), UIManager::VIEW_SPLASH) << "back where it was opened";
}

TEST_F(MenuButtons, MapBoostButtonComesBackToTheMap) {
  GoTo(UIManager::VIEW_MAIN);
  Click(Find("UI2DRoot/Views/MainView/BottomObjs/BoostButton"));
  EXPECT_EQ(ui()->CurrentView(), UIManager::VIEW_BOOST);
  runner_->Run(130);
  Click(Boost("BoostBackButton"));
  EXPECT_EQ(ui()->CurrentView(), UIManager::VIEW_MAIN);
}

// Each switch turns its boost on and off, the total follows, and every
// click plays the switch sound.
TEST_F(MenuButtons, BoostSwitchesAndTheirTotal) {
  GoTo(UIManager::VIEW_BOOST);
  BoostPanel* panel = BoostPanel::GetInstance();
  ASSERT_NE(panel, nullptr);
  auto total = [&] { return panel->totalPriceLabel->text; };
  EXPECT_EQ(total(), "700");
  struct Step {
    int index;
    const char* total;
  };
  const Step steps[] = {{1, "500"}, {2, "300"}, {3, "150"}, {4, "0"}, {3, "150"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.index);
    ClearSounds();
    Click(Boost("Boost" + std::to_string(step.index) + "/Switch"));
    EXPECT_EQ(total(), step.total);
    EXPECT_EQ(Played("seUseCorns"), 1);
  }
  EXPECT_FALSE(panel->ScoreFactorSelected());
  EXPECT_FALSE(panel->MoreSecondsSelected());
  EXPECT_TRUE(panel->BrushSelected());
  EXPECT_FALSE(panel->BombSelected());
  EXPECT_EQ(panel->switch3->spriteName, "switchOn");
  EXPECT_EQ(panel->switch4->spriteName, "switchOff");
  ClearSounds();
  panel->NotifySwitchClick(9);
  EXPECT_EQ(total(), "150");
  EXPECT_EQ(Played("seUseCorns"), 1) << "an unknown switch still sounds";
}

TEST_F(MenuButtons, TheAboutPageShowsTheBestScoreAndRollsItsCredits) {
  UserManager::GetInstance()->SetUserName("ANN");
  UserManager::GetInstance()->SetNewHighScore(4321);
  Click(Title("AboutButton"));
  runner_->Run(130);
  auto text = [&](const char* name) {
    return Find("UI2DRoot/Views/AboutView/" + std::string(name))
        ->GetComponent<platform::Label>()
        ->text;
  };
  EXPECT_EQ(text("HighScoreName"), "ANN");
  EXPECT_EQ(text("HighScoreValue"), "4321");
  EXPECT_EQ(text("fps"), "fps:60");
  GameObject* roll = Find("UI2DRoot/Views/AboutView/CreditsPanel");
  const float y = roll->localPosition().y;
  runner_->Run(60);
  EXPECT_NEAR(roll->localPosition().y, y + 30.0f, 1.0f);
}

// The menus' pause window: not while the stage is ending; its continue
// closes it and lets a board it paused go on.
TEST_F(MenuButtons, SystemButtonOpensTheMenusPauseWindow) {
  PlayStageOne();
  GameEngine* board = GameEngine::GetInstance();
  GameObject* host = scene().CreateObject("SystemButtonHost");
  auto* button = host->AddComponent<SystemButton>();
  board->_pendingGameLose = true;
  button->OnClick();
  EXPECT_FALSE(PauseWindow::GetInstance()->IsShown());
  board->_pendingGameLose = false;
  button->OnClick();
  ASSERT_TRUE(PauseWindow::GetInstance()->IsShown());
  EXPECT_TRUE(board->IsGamePause());
  Click(PauseWindow::GetInstance()->_currentWindow->FindChild("Continue"));
  EXPECT_FALSE(PauseWindow::GetInstance()->IsShown());
  EXPECT_FALSE(board->IsGamePause());
}

TEST_F(MenuButtons, SmallScripts) {
  // The bomb button arms the board's bomb.
  GameObject* o = scene().CreateObject("Scripts");
  o->AddComponent<BombButton>()->OnClick();
  EXPECT_TRUE(GameEngine::GetInstance()->BombPressed());

  // The local list is emptied and laid out again, and stays empty.
  GameObject* board = scene().CreateObject("LocalScores");
  GameObject* grid = scene().CreateObject("grid", board);
  grid->AddComponent<platform::Grid>();
  for (int i = 0; i < 3; ++i) scene().CreateObject("row", grid);
  board->AddComponent<LocalLeaderBoardPanel>();
  runner_->Run(1);
  o->AddComponent<LocalScoresButton>()->OnClick();
  runner_->Run(1);
  EXPECT_EQ(grid->childCount(), 0);

  // The title keeps its Facebook button, when it has one.
  EXPECT_NE(SplashView::GetInstance(), nullptr);
  EXPECT_FALSE(SplashView::GetInstance()->facebookLoginButton);

  // The countdown label's other form reads 00:00 while the lives are full.
  GameObject* l = scene().CreateObject("TimeLabel");
  l->AddComponent<platform::Label>();
  l->AddComponent<CurrentLifeAddTimeLabel>()->magicFlag = true;
  runner_->Run(2);
  EXPECT_EQ(l->GetComponent<platform::Label>()->text, "00:00");
  LifeManager::GetInstance()->UseLife();
  runner_->Run(1);
  EXPECT_EQ(l->GetComponent<platform::Label>()->text, "60:00");
}

// A stage is started once per won stage: a click on the next-stage panel
// while the view fades, or while a board plays, starts nothing.
TEST_F(MenuButtons, TheNextStageStartsOncePerWonStage) {
  auto starts = [&] { return Played("seStageComplete"); };
  UserManager::GetInstance()->SetStage(1);
  ClearSounds();
  ui()->ShowView(UIManager::VIEW_GAME);
  runner_->Run(70);  // the view is in, its mask still fading out
  ASSERT_TRUE(ui()->Fading());
  GameObject* panel = GameView::GetInstance()->_nextStagePanel.get();
  Click(panel);
  EXPECT_EQ(starts(), 0) << "not during the fade";
  ASSERT_TRUE(runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
  EXPECT_EQ(starts(), 1);
  runner_->Run(30);
  Click(panel);  // resting beside the banner during play
  EXPECT_EQ(starts(), 1);

  // Won: the board goes and the next stage's view comes. A click on the old
  // panel in between starts nothing; the new view's panel starts stage 2.
  GameView::GetInstance()->NotifyGameClearFinish();
  runner_->Run(20);
  Click(panel);
  runner_->Run(200);
  EXPECT_EQ(UserManager::GetInstance()->Stage(), 2);
  ASSERT_TRUE(runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
  runner_->Run(60);
  EXPECT_EQ(starts(), 2);
}

// Given up from the pause window, the board stays paused under the lose
// sequence, until it is destroyed.
TEST_F(MenuButtons, GivingUpFromThePauseWindowKeepsTheBoardPaused) {
  PlayStageOne();
  GameEngine* board = GameEngine::GetInstance();
  mw()->ShowPauseWindow();
  runner_->Run(80);
  Click(In(mw()->_pauseWindow.get(), "Delay-GiveUp"));
  for (int i = 0; i < 120 && board->GameTimePlaying(); ++i) {
    runner_->Run(1);
    ASSERT_TRUE(!board->GameTimePlaying() || board->IsGamePause()) << "frame " << i;
  }
  runner_->Run(60);
  EXPECT_FALSE(board->GameTimePlaying());
  EXPECT_EQ(ui()->CurrentView(), UIManager::VIEW_SPLASH);
}

// Coin, stage-complete and splash-time sounds are heard: each is asked for
// on the channel that plays it.
TEST_F(MenuButtons, WindowSoundsAreHeard) {
  struct Case {
    const char* what;
    const char* clip;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"pause window restart", "seUseCorns",
       [&] {
         mw()->ShowPauseWindow();
         runner_->Run(80);
         Click(In(mw()->_pauseWindow.get(), "Delay-Restart"));
       }},
      {"fail window play-on", "seUseCorns",
       [&] {
         GameEngine::GetInstance()->GamePause();
         mw()->StageFailed();
         runner_->Run(80);
         Click(In(mw()->_stageFailedWindow.get(), "Delay-PlayOn"));
       }},
      {"continue button", "seUseCorns",
       [&] {
         StageManager::SetHighestStage(3);
         scene().CreateObject("Continue")->AddComponent<ContinueGameButton>()->OnClick();
       }},
      {"stage complete", "seStageComplete",
       [&] {
         GameObject* o = scene().CreateObject("Complete");
         auto* panel = o->AddComponent<StageCompletePanel>();
         runner_->Run(1);
         panel->Show(true);
       }},
      {"splash-time banner", "seCombo4", [&] { mw()->ShowSplashTimeBanner(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayStageOne();
    UserManager::GetInstance()->SetCorns(1000);
    ClearSounds();
    c.act();
    EXPECT_EQ(Played(c.clip), 1);
    runner_->Run(200);
  }
}

// A tap on a guided tutorial banner closes it and gives the whole board
// back; a timed banner's tap only closes it.
TEST_F(MenuButtons, TappingAGuidedTutorialBannerUncoversTheBoard) {
  PlayStageOne();
  GameEngine* board = GameEngine::GetInstance();
  auto covered = [&] {
    int n = 0;
    for (auto& ref : board->allCubes)
      if (GameCube* c = ref.get(); c != nullptr && c->Covered()) ++n;
    return n;
  };
  for (bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "timed" : "guided");
    board->CoverCubesExceptPos({0, 0, 0, 1});
    ASSERT_GT(covered(), 0);
    const int before = covered();
    GameObject* banner = scene().CreateObject("TrainingBanner");
    auto* tap = banner->AddComponent<StageTargetBannerClickScript>();
    mw()->_stageTargetBanner = banner;
    mw()->_trainingBannerShow = true;
    mw()->_timedFlag = timed;
    tap->OnClick();
    EXPECT_FALSE(mw()->IsTrainingWindowOn());
    // It slides out, then is gone.
    runner_->Run(30);
    EXPECT_FALSE(mw()->_stageTargetBanner);
    EXPECT_EQ(covered(), timed ? before : 0);
    board->UnCoverAllCubes();
  }
}

// The pause button has the rules of a stage that can stop.
TEST_F(MenuButtons, PauseButtonOnTheGameScreen) {
  PlayStageOne();
  GameEngine* board = GameEngine::GetInstance();
  struct Case {
    const char* what;
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"splash time", [&](bool on) { board->splashTime = on; }},
      {"board sliding", [&](bool on) { board->_viewWindowSlipping = on; }},
      {"win pending", [&](bool on) { board->_pendingGameVictory = on; }},
      {"loss pending", [&](bool on) { board->_pendingGameLose = on; }},
      {"not playing", [&](bool on) { board->_gamePlaying = !on; }},
  };
  EXPECT_TRUE(PauseButton::CanPause());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(true);
    EXPECT_FALSE(PauseButton::CanPause());
    c.set(false);
  }
  Click(Find("UI2DRoot/Views/GameView/GameScreen/BottomAnchor/GameBottomBanner/PauseButton"));
  EXPECT_TRUE(mw()->IsPauseWindowShow());
  EXPECT_TRUE(board->IsGamePause());
}

}  // namespace
