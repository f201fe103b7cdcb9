/*
 * Drives a built stage 5 through its ending and checks what the board reports to its view: a
 * pending win or loss, the fall of the pieces, then the time bonus paid in coins. Two measures of
 * time are at work. Step counts the frames that pace the waits and the payout, while clock_ is
 * moved by hand and sets how much time bonus is left. The test plays the screen's part by calling
 * GameClear after the victory.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "board/BoardFixture.h"

using namespace std::chrono_literals;

namespace {

class WinSequenceTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    OpenBuilt(5);
    // No moves left: the win comes without splash time.
    StageManager::GetInstance()->SetStageMoves(0);
    ASSERT_FALSE(board_->HaveMovingCubes());
  }
  // Holds one piece far from its cell so that it travels for a long time.
  GameCube* SendAway() {
    GameCube* cube = board_->allCubes.front().get();
    // The piece is moved away before StartMove, so the move begins 100000 units off and cannot end
    // within the 200 frames stepped here.
    cube->gameObject()->SetLocalPosition({0, 100000, 0});
    cube->StartMove(1);
    return cube;
  }
};

TEST_F(WinSequenceTest, PendingWinFiresAfterElevenStillFrames) {
  board_->GameVictoryPending();
  Step(10);
  EXPECT_EQ(view_.victories, 0);
  Step(1);
  EXPECT_EQ(view_.victories, 1);
  EXPECT_FALSE(board_->VictoryPending());
  // The pending mark is down by now, so thirty more frames must bring no second victory.
  Step(30);
  EXPECT_EQ(view_.victories, 1);
}

TEST_F(WinSequenceTest, PendingWinWaitsWhilePiecesMove) {
  SendAway();
  board_->GameVictoryPending();
  Step(200);
  EXPECT_EQ(view_.victories, 0);
  EXPECT_TRUE(board_->VictoryPending());
}

TEST_F(WinSequenceTest, SecondVictoryKeepsTheFirstBonusAndSendsOneEvent) {
  clock_.Advance(23s);
  board_->GameVictoryPending();
  clock_.Advance(10s);
  board_->GameVictoryPending();
  // The bonus is the time left at the first call: 23 s gone gives timeLimit - 23. Worked out again
  // at the second call, 33 s in, it would be timeLimit - 33.
  EXPECT_EQ(board_->_timeBonusValue, board_->timeLimit - 23);
  const auto& events = AppsFlyerManager::GetInstance()->Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "af_level_achieved");
  EXPECT_EQ(events[0].second.at("af_level"), "5");
  EXPECT_EQ(events[0].second.at("af_score"), std::to_string(board_->timeLimit - 23));
}

TEST_F(WinSequenceTest, VictoryOverAPendingLossKeepsItsCountAndSendsNothing) {
  board_->GameLosePending();
  ASSERT_TRUE(board_->_pendingGameLose);
  Step(4);
  board_->GameVictoryPending();
  EXPECT_TRUE(board_->VictoryPending());
  EXPECT_FALSE(board_->_pendingGameLose);
  EXPECT_FALSE(board_->_gamePendingV);
  // The frames already waited for the loss carry over to the win: 4 steps before and 7 after make
  // 11, as for a win pending from the start.
  EXPECT_EQ(board_->_pendingFrameCount, 5);
  EXPECT_TRUE(AppsFlyerManager::GetInstance()->Events().empty());
  Step(7);  // the count reaches 12
  EXPECT_EQ(view_.victories, 1);
  EXPECT_EQ(view_.losses, 0);
}

TEST_F(WinSequenceTest, PendingLossWaitsTwelveFramesAndNeverWhilePiecesMove) {
  SendAway();
  board_->GameLosePending();
  // The loss is refused while a piece moves, not put off, so the stage is opened afresh to get
  // still pieces.
  EXPECT_FALSE(board_->_pendingGameLose);
  OpenBuilt(5);
  board_->GameLosePending();
  Step(11);
  EXPECT_EQ(view_.losses, 0);
  Step(1);
  EXPECT_EQ(view_.losses, 1);
}

TEST_F(WinSequenceTest, GameClearTakes201FramesThenTheBonusPaysEachSecond) {
  // Leaves 37 seconds unused, hence 37 coins. One coin takes two frames, so the last comes on step
  // 37 * 2 = 74 and step 73 still shows 36.
  clock_.Advance(std::chrono::seconds(board_->timeLimit - 37));
  board_->GameVictoryPending();
  Step(11);
  ASSERT_EQ(view_.victories, 1);
  board_->GameClear();  // the screen calls it after its texts
  Step(200);
  EXPECT_FALSE(board_->_timeBonus);
  Step(1);
  EXPECT_FALSE(board_->_gameClear);
  EXPECT_TRUE(board_->_timeBonus);
  // Every piece fell off the board without reporting an arrival.
  for (const auto& ref : board_->allCubes) EXPECT_LT(ref->gameObject()->localPosition().y, 0);

  const int coins = UserManager::GetInstance()->Corns();
  Step(73);
  EXPECT_EQ(UserManager::GetInstance()->Corns(), coins + 36);
  Step(1);
  EXPECT_EQ(UserManager::GetInstance()->Corns(), coins + 37);
  EXPECT_EQ(view_.clearFinished, 0);
  Step(2);
  EXPECT_EQ(view_.clearFinished, 1);
  EXPECT_EQ(UserManager::GetInstance()->Corns(), coins + 37);
  EXPECT_FALSE(board_->_timeBonus);
}

TEST_F(WinSequenceTest, TheMetTargetStopsTheClock) {
  board_->GameVictoryPending();
  // The limit is passed by 50 s during the 11 frames a pending win takes, and still no time-out
  // may come.
  clock_.Advance(std::chrono::seconds(board_->timeLimit + 50));
  Step(11);
  EXPECT_FALSE(board_->IsGamePause());
  EXPECT_EQ(CountLog("time out"), 0);
}

}  // namespace
