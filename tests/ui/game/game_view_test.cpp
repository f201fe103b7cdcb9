/*
 * Drives the game view through whole stages: scoring, the next-stage panel, pausing, winning,
 * losing and the passage to the following stage. A stage is entered through the user manager and
 * the UI manager, then the scene is stepped until the engine reports play; after that the tests
 * call the view directly and step on to watch timed sequences unfold. View, engine, stage records
 * and message window are shared singletons, so a call on one is often checked through another. The
 * step counts are part of the checks, since they place a look before or after a timed change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "stages/StageManager.h"
#include "ui/UiFixture.h"
#include "ui/effects/SpriteUpInDownOut1.h"
#include "ui/game/GameView.h"
#include "ui/game/NextStageClick.h"
#include "ui/game/NumberLabel.h"
#include "ui/map/MapPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using platform::GameObject;

// The whole game scene; a stage is entered the way the map enters it.
class GameViewTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    GameScene::Build(scene());
    Step(5);
    view_ = GameView::GetInstance();
    // The tests use view_ unchecked; a failure here keeps their bodies from running.
    ASSERT_NE(view_, nullptr);
  }
  // The stage is stored first because showing the game view starts the stage the user manager
  // holds. The fatal check returns from this helper only, so a test body goes on even if play has
  // not begun.
  void EnterStage(int stage) {
    UserManager::GetInstance()->SetStage(stage);
    UIManager::GetInstance()->ShowView(UIManager::VIEW_GAME);
    Step(150);
    ASSERT_TRUE(GameEngine::GetInstance()->GameTimePlaying());
  }
  // Texts that float in the view, in the order they were made.
  std::vector<std::string> FloatingTexts() const {
    std::vector<std::string> out;
    GameObject* v = view_->viewObj.get();
    for (int i = 0; i < v->childCount(); ++i) {
      // A text already destroyed can still be listed among the children, so it is filtered by
      // IsAlive as well as by name.
      const GameObject* c = v->GetChild(i);
      if (c->name() == "FloatingText" && c->IsAlive())
        out.push_back(c->GetComponent<platform::Label>()->text);
    }
    return out;
  }
  std::vector<std::string> SpriteTexts() const {
    std::vector<std::string> out;
    GameObject* p = view_->_gameoverPanel.get();
    for (int i = 0; i < p->childCount(); ++i) {
      // Children without this effect are passed over, so the panel's other contents do not disturb
      // the comparison. The result follows child order, which is why the tests can check which
      // word came first.
      if (auto* e = p->GetChild(i)->GetComponent<SpriteUpInDownOut1>())
        out.push_back(e->spriteName);
    }
    return out;
  }
  GameView* view_ = nullptr;
};

// Counts the interstitials asked for.
class CountingAds : public AdBannerManager {
 public:
  void ShowInterstitialAD() override { ++asked; }
  int asked = 0;
};

TEST_F(GameViewTest, ComboScoreShowsThePlusTextAndAPraiseBySize) {
  EnterStage(4);
  // The values sit on both sides of the praise limits: 80 earns only the plus text, 81 and 120
  // earn "Good!", 121 earns "Great!", 300 still earns "Excelent!" and 301 the top word. Zero and
  // negative combos show nothing and leave the score alone.
  struct Case {
    int v;
    std::vector<std::string> texts;
  } cases[] = {{0, {}},
               {-30, {}},
               {80, {"+80"}},
               {81, {"+81", "Good!"}},
               {120, {"+120", "Good!"}},
               {121, {"+121", "Great!"}},
               {300, {"+300", "Excelent!"}},
               {301, {"+301", "Wowooooo!"}}};
  for (const Case& c : cases) {
    Step(120);  // earlier texts have risen away
    ASSERT_TRUE(FloatingTexts().empty());
    const int before = view_->Score();
    view_->AddScoreByCombo(c.v);
    EXPECT_EQ(FloatingTexts(), c.texts) << c.v;
    EXPECT_EQ(view_->Score(), before + std::max(0, c.v)) << c.v;
  }
}

TEST_F(GameViewTest, ScoreLabelCountsUpToTheScore) {
  EnterStage(4);
  NumberLabel* label = view_->_scoreScript.get();
  ASSERT_NE(label, nullptr);
  // Lets the label catch up with the present score first. Otherwise the offsets collected below
  // would include the rest of an earlier count.
  Step(200);
  const int start = view_->Score();
  EXPECT_EQ(label->Number(), start);
  view_->AddScore(5000);
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    Step(1);
    shown.push_back(label->Number() - start);
  }
  // The step depends on the gap left. From 5000 the label takes 1000 a frame down to a gap of
  // 1000, which is already small enough for steps of 50, hence 4050 and not 5000.
  EXPECT_EQ(shown, (std::vector<int>{1000, 2000, 3000, 4000, 4050}));
  Step(200);
  EXPECT_EQ(view_->_scoreLabel->text, std::to_string(start + 5000));
}

TEST_F(GameViewTest, NextStagePanelShowsChapterAndPlace) {
  NextStageClick* click = NextStageClick::GetInstance();
  ASSERT_NE(click, nullptr);
  // Eight stages make a chapter, both counted from one: chapter is (stage - 1) / 8 + 1 and place
  // is (stage - 1) % 8 + 1. Stage 300 gives 299 / 8 + 1 = 38 and 299 % 8 + 1 = 4.
  struct Case {
    int stage;
    const char *chapter, *place;
  } cases[] = {{1, "1", "1"}, {8, "1", "8"}, {9, "2", "1"}, {16, "2", "8"}, {300, "38", "4"}};
  GameObject* panel = click->gameObject();
  for (const Case& c : cases) {
    click->SetStage(c.stage);
    EXPECT_EQ(panel->FindChild("Number1")->GetComponent<platform::Sprite>()->spriteName, c.chapter)
        << c.stage;
    EXPECT_EQ(panel->FindChild("Number2")->GetComponent<platform::Sprite>()->spriteName, c.place)
        << c.stage;
  }
}

TEST_F(GameViewTest, PanelClickStartsTheStageOnceAndNotDuringPlay) {
  EnterStage(4);
  NextStageClick* click = NextStageClick::GetInstance();
  GameEngine* engine = GameEngine::GetInstance();
  // In play: nothing, and the click stays ready.
  click->SetReady(true);
  click->OnClick();
  EXPECT_TRUE(click->Ready());
  // Out of play, one click starts, the next one before the panel is shown
  // again does nothing.
  engine->GameDestroy();
  click->OnClick();
  EXPECT_FALSE(click->Ready());
  // The click only begins the start; play is checked after 40 steps. The same wait follows the
  // second click, so a late start would be noticed there too.
  Step(40);
  EXPECT_TRUE(engine->GameTimePlaying());
  engine->GameDestroy();
  click->OnClick();
  Step(40);
  EXPECT_FALSE(engine->GameTimePlaying());
}

TEST_F(GameViewTest, PauseOperationsNeedTheirState) {
  GameEngine* engine = GameEngine::GetInstance();
  // Not playing: no pause.
  view_->GamePause();
  EXPECT_FALSE(view_->Paused());
  EnterStage(4);
  // Without the view's own pause none of these acts.
  view_->GameResume();
  // A restart or new game is accepted only from the view's own pause, so these calls must leave
  // the running board untouched.
  view_->RestartLevel();
  view_->NewGame();
  EXPECT_TRUE(engine->GameTimePlaying());
  EXPECT_FALSE(engine->IsGamePause());
  // Engine already paused (by the pause window): the view does not pause.
  engine->GamePause();
  view_->GamePause();
  // The view's pause flag and the engine's are separate. The view claims a pause only when it
  // caused it, so it cannot later resume one that belongs to another window.
  EXPECT_FALSE(view_->Paused());
  engine->GameResume();
  view_->GamePause();
  EXPECT_TRUE(view_->Paused());
  EXPECT_TRUE(engine->IsGamePause());
  // The board goes on once the pause panel has slid away, a second later.
  view_->GameResume();
  Step(55);
  // At 55 steps the panel is still sliding and both flags hold; by 65 the one-second wait has
  // passed and both are clear.
  EXPECT_TRUE(view_->Paused());
  EXPECT_TRUE(engine->IsGamePause());
  Step(10);
  EXPECT_FALSE(view_->Paused());
  EXPECT_FALSE(engine->IsGamePause());
  EXPECT_EQ(view_->_pausePanel->localPosition(), (platform::Vec3{-768, 0, 0}));
}

TEST_F(GameViewTest, WonStageOpensTheNextAndKeepsStarsAndBestScore) {
  EnterStage(4);  // target 10000, full 30000
  view_->SetScore(20000);
  view_->StageVictory();
  // The records are written by StageVictory itself, before any step, so they do not depend on the
  // closing sequence being played to its end.
  EXPECT_FALSE(StageManager::StageLocked(5));
  EXPECT_EQ(StageManager::HighestStage(), 4);
  EXPECT_EQ(StageManager::StageStars(4), 2);
  EXPECT_EQ(StageManager::StageScore(4), 20000);

  // The sequence: "You", then "Win", then the board's clearing run.
  Step(2);
  EXPECT_EQ(SpriteTexts(), (std::vector<std::string>{"Text-You"}));
  Step(20);
  EXPECT_EQ(SpriteTexts(), (std::vector<std::string>{"Text-You", "Text-Win"}));
  EXPECT_FALSE(GameEngine::GetInstance()->_gameClear);
  Step(125);
  EXPECT_TRUE(GameEngine::GetInstance()->_gameClear);
}

TEST_F(GameViewTest, ReplayingAnEarlierStageKeepsTheBestRecords) {
  // The older records must be in place before the win. The new score of 12000 is lower than 31000,
  // so neither it nor its stars may overwrite them, and the highest stage must not fall from 9 to
  // 4.
  StageManager::SetHighestStage(9);
  StageManager::RecordStageWon(4, 3, 31000);
  EnterStage(4);
  view_->SetScore(12000);
  view_->StageVictory();
  EXPECT_EQ(StageManager::HighestStage(), 9);
  EXPECT_EQ(StageManager::StageStars(4), 3);
  EXPECT_EQ(StageManager::StageScore(4), 31000);
}

TEST_F(GameViewTest, ClearedStageStartsTheNextOneUpToTheLast) {
  EnterStage(299);
  view_->NotifyGameClearFinish();
  EXPECT_EQ(UserManager::GetInstance()->Stage(), 300);
  Step(150);
  EXPECT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_GAME);
  EXPECT_EQ(view_->Stage(), 300);
  EXPECT_TRUE(GameEngine::GetInstance()->GameTimePlaying());

  // Stage 300 is the last one: the stored stage stays at 300 and the main view comes up with a
  // message instead of another board.
  view_->NotifyGameClearFinish();
  EXPECT_EQ(UserManager::GetInstance()->Stage(), 300);
  EXPECT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_MAIN);
  Step(60);
  EXPECT_FALSE(GameEngine::GetInstance()->GameTimePlaying());
  GameObject* warning = MessageWindow::GetInstance()->_window.get();
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->FindDescendant("Delay-Message-Label")->GetComponent<platform::Label>()->text,
            "Congratulations! You finished all levels! New levels is coming soon!");
}

TEST_F(GameViewTest, AnInterstitialIsAskedForOnceEachBoardIsTornDownAtTheEndOfAStage) {
  EnterStage(4);
  auto* ads = scene().CreateObject("CountingAds")->AddComponent<CountingAds>();
  // One step lets the counting manager start and become the instance; the check after it makes
  // sure that requests reach this counter.
  Step(1);
  ASSERT_EQ(AdBannerManager::GetInstance(), ads);
  view_->NotifyGameClearFinish();
  EXPECT_EQ(ads->asked, 1) << "after a won stage's closing sequence";
  Step(150);
  ASSERT_TRUE(GameEngine::GetInstance()->GameTimePlaying());
  // StageLose opens the fail window and StageFailed is what closing it calls, so the two run in
  // this order.
  view_->StageLose();
  view_->StageFailed();
  Step(100);
  EXPECT_EQ(ads->asked, 1) << "not while the lose sequence runs";
  Step(50);
  EXPECT_FALSE(GameEngine::GetInstance()->GameTimePlaying());
  EXPECT_EQ(ads->asked, 2) << "once the lost stage's board is gone";
}

TEST_F(GameViewTest, FailWindowCloseRunsTheLoseSequenceToTheTitle) {
  EnterStage(4);
  view_->StageLose();
  ASSERT_TRUE(MessageWindow::GetInstance()->_stageFailedWindow);
  view_->StageFailed();
  Step(2);
  EXPECT_EQ(SpriteTexts(), (std::vector<std::string>{"Text-Game"}));
  Step(20);
  EXPECT_EQ(SpriteTexts(), (std::vector<std::string>{"Text-Game", "Text-Over"}));
  // The board outlives both words of the sequence. It is torn down later, along with the change to
  // the splash view.
  EXPECT_TRUE(GameEngine::GetInstance()->GameTimePlaying());
  Step(125);
  EXPECT_FALSE(GameEngine::GetInstance()->GameTimePlaying());
  EXPECT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_SPLASH);
  EXPECT_FALSE(MessageWindow::GetInstance()->_stageFailedWindow);
}

}  // namespace
