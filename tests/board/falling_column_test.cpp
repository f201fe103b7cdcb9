#include <gtest/gtest.h>

#include <string>

#include "board/MovesFixture.h"

namespace {

// Column 0 of the plain board is topped by a wall: a column that falls
// there keeps its pieces in their cells until each starts to move, while
// the kinds of those cells are already cleared. The board keeps its one
// move in row 7, so no reshuffle follows the fall.
constexpr int kColumn = 0;

struct FallingColumnCase {
  const char* name;
  int eggRow;  // where the egg stands before the fall
  int hole;    // the emptied cell that the column falls into
};

class FallingColumn : public MovesFixture,
                      public ::testing::WithParamInterface<FallingColumnCase> {};

// An egg in such a column starts no line of the cleared kinds: the scan that
// runs before the fall (the end of a window slide) took the whole column,
// of whatever kinds, for one line of eggs.
TEST_P(FallingColumn, ClearedKindsMakeNoLineThroughAnEgg) {
  const FallingColumnCase& c = GetParam();
  OpenPlain();
  ASSERT_TRUE(StageManager::GetInstance()->BackgroundBlockWall(board_->row - 1, kColumn));
  SetKind(c.eggRow, kColumn, 31);
  GameCube* egg = board_->CubeAt(c.eggRow, kColumn);
  Remove(c.hole, kColumn);
  board_->CheckEmptyCubeAll();
  ASSERT_EQ(Kind(c.eggRow, kColumn), 0);
  ASSERT_EQ(board_->CubeAt(c.eggRow, kColumn), egg) << "the egg should wait in its cell";

  board_->scoreFactor = 1;
  EXPECT_FALSE(board_->CheckDisappear(c.eggRow, kColumn));
  EXPECT_FALSE(board_->CheckDisappearAll());
  EXPECT_EQ(board_->scoreFactor, 1);
  EXPECT_FALSE(board_->HaveDestroyingCube());

  // The column lands whole, the egg one row lower, and nothing is scored.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(board_->CubeAt(c.eggRow - 1, kColumn), egg);
  EXPECT_EQ(Kind(c.eggRow - 1, kColumn), 31);
  EXPECT_EQ(Score(), 0);
}

INSTANTIATE_TEST_SUITE_P(Eggs, FallingColumn,
                         ::testing::Values(FallingColumnCase{"EggMidColumn", 4, 2},
                                           FallingColumnCase{"EggUnderTheWall", 7, 1},
                                           FallingColumnCase{"EggJustAboveTheHole", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
