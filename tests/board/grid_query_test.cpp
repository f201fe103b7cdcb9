/*
 * Puts questions about cells and pieces to a built board, changes one thing, such as the window's
 * start row, a chain or a piece's type, and asks again. The test bodies step no frames, so each
 * answer reflects the state just set by hand. Throughout, x is the row from the bottom and y the
 * column.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BoardFixture.h"

namespace {

class GridQueryTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    OpenBuilt(5);  // a full 9 x 8 board
  }
};

TEST_F(GridQueryTest, PositionsAreCellCentres) {
  EXPECT_EQ(board_->GetCubePosition(0, 0), platform::Vec3(40, 40, -0.5f));
  // Row and column swap places in the position: with tiles of 80, cell (8, 7) lies at 7.5 * 80 =
  // 600 across and 8.5 * 80 = 680 up.
  EXPECT_EQ(board_->GetCubePosition(8, 7), platform::Vec3(600, 680, -0.5f));
  EXPECT_EQ(board_->CubeAt(3, 2)->gameObject()->localPosition().x, 200.0f);
}

TEST_F(GridQueryTest, PieceBelowTheTopRowAnswersTheTopRowCentre) {
  const float top = board_->tileHeight * (board_->row - 0.5f);
  // The piece rests at 2.5 * 80 = 200, below the top row's centre at 680, so this query answers
  // 680 while the Ex variant gives the real height. Lifted to 730, the piece is above that limit
  // and its own height comes back.
  EXPECT_FLOAT_EQ(board_->GetCubePosYWithTarget(2, 4), top);
  EXPECT_FLOAT_EQ(board_->GetCubePosYWithTargetEx(2, 4), 200.0f);
  board_->CubeAt(2, 4)->gameObject()->SetLocalPosition({360, top + 50, 0});
  EXPECT_FLOAT_EQ(board_->GetCubePosYWithTarget(2, 4), top + 50);
}

TEST_F(GridQueryTest, ValidCellsStartAtTheViewWindow) {
  EXPECT_TRUE(board_->IsValidXY(2, 3));
  // The window now starts at row 3, which shuts out rows 0 to 2 even though their pieces are still
  // there.
  board_->_currentWindowStartRow = 3;
  EXPECT_FALSE(board_->IsValidXY(2, 3));
  EXPECT_TRUE(board_->IsValidXY(3, 3));
  // Immovable pieces make their cell invalid.
  board_->CubeAt(4, 3)->SetChained(GameCube::CHAIN_1);
  EXPECT_FALSE(board_->IsValidXY(4, 3));
  // This also answers true for a chained piece, not only for the bug kinds.
  EXPECT_TRUE(board_->IsCubeBug(4, 3));
  EXPECT_FALSE(board_->CubeValid(4, 3));
  EXPECT_TRUE(board_->CubeValid(5, 3));
}

TEST_F(GridQueryTest, BugsAndWallsDoNotMakeTheToppestRow) {
  EXPECT_EQ(board_->GetToppestRow(), 8);
  for (int y = 0; y < board_->colum; ++y) board_->CubeAt(8, y)->SetCubeType(26, false);
  EXPECT_EQ(board_->GetToppestRow(), 7);
  EXPECT_TRUE(board_->CanTouchToppestRow(0));
  // A fixed trapped fruit does not count either.
  board_->CubeAt(7, 0)->SetTrapped(GameCube::TRAPPED_TYPE_IN_MUD, 1);
  EXPECT_TRUE(board_->IsFixedTrappedFruit(7, 0));
  // Column 0 now has kind 26 in row 8 and a fixed fruit in row 7. The other columns still reach
  // row 7, so the board's answer stays the same.
  EXPECT_FALSE(board_->CanTouchToppestRow(0));
  EXPECT_EQ(board_->GetToppestRow(), 7);
}

TEST_F(GridQueryTest, CellsBesideTheBoardAnswerNothingAndChangeNothing) {
  // The first four cells lie one step past each edge of the 9 x 8 board, the last two far outside.
  const int cells[][2] = {{-1, 0}, {0, -1}, {9, 0}, {0, 8}, {-100, 100}, {1000, 3}};
  GameCube* some = board_->CubeAt(0, 0);
  for (const auto& c : cells) {
    const int x = c[0], y = c[1];
    EXPECT_FALSE(board_->HaveCubeWithTarget(x, y));
    EXPECT_EQ(board_->GetCubeWithTarget(x, y), nullptr);
    EXPECT_FLOAT_EQ(board_->GetCubePosYWithTargetEx(x, y), -1.0f);
    EXPECT_FALSE(board_->IsValidXY(x, y));
    EXPECT_FALSE(board_->CubeValid(x, y));
    EXPECT_FALSE(board_->IsCubeBug(x, y));
    EXPECT_EQ(board_->GetCubeTypeEx(x, y), -1);
    EXPECT_EQ(board_->GetCubeType(x, y), "0:F:0");
    // Writes beside the board are dropped.
    board_->NotifyCubeTypeChangeReflection(x, y, 3, some);
    board_->NotifyCubeTypeChanged(x, y, 3, some);
    board_->NotifyMoveCubes(x, y, some, 3, x, y);
    board_->NotifyFalling(x, y, some);
    board_->CubeAtPosition(x, y, 3, some);
    EXPECT_FALSE(board_->HaveCubeWithTarget(x, y));
  }
  // This piece was handed to every write above and must still stand in its own cell.
  EXPECT_EQ(board_->CubeAt(0, 0), some);
}

TEST_F(GridQueryTest, DrawsEndWithTooFewKindsOrCells) {
  // One kind only: the build cannot avoid lines, but it must not stall.
  board_->_cubeTypeCount = 1;
  board_->_gameState = GameEngine::GAME_STATE_INIT;
  EXPECT_EQ(board_->GenerateRandomType(3, 3), 1);
  // Fewer than three kinds leave the remaining gather slots empty.
  board_->_cubeTypeCount = 2;
  board_->GenerateGatherType();
  // Two kinds fill slots 1 and 2 without a repeat; 0 marks an empty slot.
  EXPECT_NE(board_->GetGatherType(1), board_->GetGatherType(2));
  EXPECT_GT(board_->GetGatherType(1), 0);
  EXPECT_GT(board_->GetGatherType(2), 0);
  EXPECT_EQ(board_->GetGatherType(3), 0);
  EXPECT_EQ(board_->GetGatherType(4), 0);
  // A top row without mud or blank cells gives no diamond column.
  for (int y = 0; y < board_->colum; ++y) StageManager::GetInstance()->SetBackgroundMud1(8, y);
  board_->GenerateDiamondPos();
  EXPECT_EQ(board_->_nextDiamondPos, -1);
}

}  // namespace
