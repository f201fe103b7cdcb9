#include <gtest/gtest.h>

#include <string>

#include "board/BoardFixture.h"
#include "stages/StageData.h"

namespace {

// A stage left alone from its start: the board is built, the window makes
// its first move, the cells without fruit fill and the births land. None of
// that may score or gild a cell, even when a board without a move is
// reshuffled: the player's first move is the first thing that breaks a line.
class FirstBoardTest : public BoardFixture {
 protected:
  bool Settled() {
    return board_->gameInitFinished && !board_->InState(GameEngine::GAME_STATE_INIT) &&
           !board_->IsViewWindowMoving() && !board_->IsGameReiniting() &&
           !board_->HaveMovingCubes() && !board_->HaveDestroyingCube();
  }

  int GoldCells() {
    StageManager* stages = StageManager::GetInstance();
    int n = 0;
    for (int x = 0; x < board_->row; ++x)
      for (int y = 0; y < board_->colum; ++y) n += stages->BackgroundBlockGold(x, y) ? 1 : 0;
    return n;
  }

  void CheckStage(int stage, std::uint64_t seed) {
    SCOPED_TRACE("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
    Open(stage, seed);
    log_.clear();
    Step(1);
    const int gold = GoldCells();
    int frames = 1;
    // A tall board slides to its top first, at most 20 rows at 100 units a
    // second: well inside a minute of frames.
    while (frames < 3600 && !Settled()) {
      Step(1);
      ++frames;
    }
    ASSERT_TRUE(Settled()) << "still busy after " << frames << " frames";
    // A few more seconds with nothing pressed: the delayed no-move check
    // and the spreading obstacles have had their turn.
    Step(240);
    EXPECT_EQ(view_.Score(), 0);
    EXPECT_EQ(GoldCells(), gold);
  }
};

class FirstBoards : public FirstBoardTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(FirstBoards, NoStageScoresOrGildsBeforeTheFirstMove) {
  for (int stage = 1; stage <= StageData::STAGE_COUNT; ++stage) CheckStage(stage, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstBoards, ::testing::Values(1u, 5u, 20261231u));

}  // namespace
