/*
 * Drives a built board through its stage life cycle: start, pause and resume, running out of time,
 * the ending phases, destroy, and a pause of the whole application. Two kinds of time are kept
 * apart: clock_.Advance moves the stage clock, while Step only runs frames, so a test must step
 * after advancing before the board can react. Stage, extras and coins live in the UserManager
 * singleton, and the view_ counters show what the board reported.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "board/BoardFixture.h"
#include "ui/game/GameHint.h"
#include "ui/windows/MessageWindow.h"

using namespace std::chrono_literals;

namespace {

class LifecycleTest : public BoardFixture {
 protected:
  // Whole seconds left on the stage clock.
  int Remaining() const {
    // Elapsed time is cut to whole seconds before the subtraction: with a limit of 300 and 10,999
    // ms gone, 290 is left.
    return board_->timeLimit - static_cast<int>(board_->ElapsedMillis() / 1000);
  }
};

TEST_F(LifecycleTest, TimeLimitFollowsStageNumberAndExtras) {
  struct Case {
    int stage;
    bool plus2, plus5;
    int limit;
  };
  // The extras add to the stage's base limit: stage 250 has 480 s, and with both extras 480 + 120
  // + 300 = 900. The pairs 99/100, 199/200 and 249/250 sit on either side of each step.
  const Case cases[] = {
      {99, false, false, 300},  {100, false, false, 360}, {199, false, false, 360},
      {200, false, false, 420}, {249, false, false, 420}, {250, false, false, 480},
      {99, true, false, 420},   {99, false, true, 600},   {250, true, true, 900}};
  for (const Case& c : cases) {
    Open(0);
    // Both extras are written in every case, also when false, so none depends on what the previous
    // case set.
    UserManager::GetInstance()->SetPlus2Min(c.plus2);
    UserManager::GetInstance()->SetPlus5Min(c.plus5);
    UserManager::GetInstance()->SetStage(c.stage);
    Step(1);
    board_->GameStart();
    EXPECT_EQ(board_->timeLimit, c.limit) << "stage " << c.stage;
    EXPECT_TRUE(board_->TimeMode());
    EXPECT_EQ(view_.stage, c.stage);
  }
}

TEST_F(LifecycleTest, PauseTimeIsTakenOffTheClock) {
  OpenBuilt(5);
  clock_.Advance(10s);
  const int before = Remaining();
  board_->GamePause();
  clock_.Advance(30s);
  Step(3);
  board_->GameResume();
  EXPECT_EQ(Remaining(), before);
  EXPECT_FALSE(board_->IsGamePause());
}

TEST_F(LifecycleTest, SecondPauseKeepsTheFirstPauseStartAndResumeOnlyActsWhenPaused) {
  OpenBuilt(5);
  clock_.Advance(10s);
  const int before = Remaining();
  board_->GamePause();
  clock_.Advance(20s);
  // All 40 s since the first pause must come off. If this call restarted the pause, only the last
  // 20 s would, and Remaining would be 20 lower.
  board_->GamePause();  // the window opens over an already paused stage
  clock_.Advance(20s);
  board_->GameResume();
  EXPECT_EQ(Remaining(), before);
  // A resume without a pause does not move the clock.
  clock_.Advance(5s);
  board_->GameResume();
  EXPECT_EQ(Remaining(), before - 5);
}

TEST_F(LifecycleTest, AddTimeGivesBackAtMostTheElapsedTime) {
  OpenBuilt(5);
  clock_.Advance(20s);
  board_->AddTime(60);
  EXPECT_EQ(board_->ElapsedMillis(), 0);
  clock_.Advance(100s);
  board_->AddTime(60);
  // 100 s less 60 s. The 40 s that the first call could not use are not saved up, or this would be
  // 0.
  EXPECT_EQ(board_->ElapsedMillis(), 40'000);
}

TEST_F(LifecycleTest, TimeOutPausesOnceAndStopsTheClock) {
  OpenBuilt(5);
  clock_.Advance(std::chrono::seconds(board_->timeLimit));
  Step(5);
  EXPECT_FALSE(board_->IsGamePause());  // exactly the limit is not yet over
  clock_.Advance(1ms);
  Step(1);
  EXPECT_TRUE(board_->IsGamePause());
  clock_.Advance(10s);
  Step(20);
  EXPECT_EQ(CountLog("GameEngine ||||| time out"), 1);
  // The continue: the fail window's time comes off, then up to 60 s more.
  board_->GameResume();
  board_->AddTime(60);
  board_->NotifyGamePlayOn();
  // Elapsed is now the limit less 60 s plus the 1 ms that ended the stage; cutting to whole
  // seconds drops that millisecond.
  EXPECT_EQ(Remaining(), 60);
}

TEST_F(LifecycleTest, StartWhileStillPlayingKeepsTheOldClock) {
  OpenBuilt(5);
  clock_.Advance(50s);
  board_->GameStart();
  EXPECT_EQ(board_->ElapsedMillis(), 50'000);
  // Only after the stage is destroyed does a start set the clock back to zero.
  board_->GameDestroy();
  board_->GameStart();
  EXPECT_EQ(board_->ElapsedMillis(), 0);
}

TEST_F(LifecycleTest, DestroyStopsEveryPhaseAndClearsThePieces) {
  OpenBuilt(5);
  board_->GameVictoryPending();
  board_->GameClear();
  board_->_timeBonus = true;
  board_->_timeBonusValue = 30;
  board_->Shake(3);
  board_->_pendingCheckIfCanSwitch = true;
  board_->_flyEggNumber = 2;
  // Read before the destroy, so a bonus paid by GameDestroy itself would show as well as one paid
  // in the later frames.
  const int coins = UserManager::GetInstance()->Corns();
  board_->GameDestroy();
  EXPECT_FALSE(board_->GameTimePlaying());
  EXPECT_FALSE(board_->GamePendingEnd());
  EXPECT_FALSE(board_->_gameClear);
  EXPECT_FALSE(board_->_timeBonus);
  EXPECT_FALSE(board_->_shaking);
  EXPECT_FALSE(board_->_pendingCheckIfCanSwitch);
  EXPECT_FALSE(board_->HaveEggFlying());
  EXPECT_EQ(board_->GamePanel()->childCount(), 0);
  EXPECT_EQ(engine_->scene().Find("GameEngine/Anchor/TilePanel")->childCount(), 0);
  Step(300);
  EXPECT_EQ(UserManager::GetInstance()->Corns(), coins);  // no bonus paid after leaving
  EXPECT_EQ(view_.clearFinished, 0);
}

TEST_F(LifecycleTest, StageLeftDuringTheTimeBonusStartsTheNextOneClean) {
  OpenBuilt(5);
  board_->GameVictoryPending();
  board_->GameClear();
  Step(205);
  ASSERT_TRUE(board_->_timeBonus);
  // The player leaves and picks the next stage at once.
  UserManager::GetInstance()->SetStage(6);
  view_.stage = 6;
  // No GameDestroy is called first: GameStart alone has to drop the running bonus and the pending
  // win.
  board_->GameStart();
  EXPECT_FALSE(board_->_timeBonus);
  EXPECT_FALSE(board_->_gamePendingV);
  const int coins = UserManager::GetInstance()->Corns();
  Step(board_->row + 200);
  EXPECT_EQ(UserManager::GetInstance()->Corns(), coins);
  EXPECT_EQ(view_.clearFinished, 0);
  EXPECT_TRUE(board_->InState(GameEngine::GAME_STATE_READY));
}

TEST_F(LifecycleTest, PauseHidesTheHint) {
  OpenBuilt(5);
  // The hint is a local object that is never handed to the board, so GamePause has to reach it
  // without being given it.
  GameHint hint;
  hint.Start();
  hint.Show({0, 0, 0, 1});
  board_->GamePause();
  EXPECT_FALSE(hint.Showing());  // a pause hides the hint
}

TEST_F(LifecycleTest, ApplicationPauseAsksForThePauseWindowOnlyDuringPlay) {
  struct Case {
    const char* phase;
    bool pauses;
  };
  const Case cases[] = {{"playing", true},       {"game clear", false}, {"pending win", false},
                        {"pending loss", false}, {"target met", false}, {"not playing", false}};
  for (const Case& c : cases) {
    OpenBuilt(5);
    engine_->scene().CreateObject("MessageWindow")->AddComponent<MessageWindow>();
    Step(1);
    // Copied to a string so that the comparisons below are by text and not by pointer.
    const std::string phase = c.phase;
    if (phase == "game clear") board_->GameClear();
    if (phase == "pending win") board_->GameVictoryPending();
    if (phase == "pending loss") board_->GameLosePending();
    if (phase == "target met") board_->_gamePendingV = true;
    if (phase == "not playing") board_->GameDestroy();
    engine_->SetApplicationPause(true);
    EXPECT_EQ(board_->IsGamePause(), c.pauses) << c.phase;
    engine_->SetApplicationPause(false);
    // Where the application pause did pause the stage, it stays paused after the application
    // returns; GameResume is a separate step.
    EXPECT_EQ(board_->IsGamePause(), c.pauses) << c.phase << ": resuming the app does nothing";
  }
}

}  // namespace
