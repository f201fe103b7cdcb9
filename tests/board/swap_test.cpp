#include <algorithm>
#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "pieces/ComboManager.h"

namespace {

constexpr int kUp = GameCube::TOUCH_DIRECTION_UP;
constexpr int kDown = GameCube::TOUCH_DIRECTION_DOWN;
constexpr int kLeft = GameCube::TOUCH_DIRECTION_LEFT;
constexpr int kRight = GameCube::TOUCH_DIRECTION_RIGHT;

class SwapTest : public MovesFixture {
 protected:
  void SetUp() override {
    MovesFixture::SetUp();
    OpenPlain();
    StageManager::GetInstance()->SetStageMoves(20);
  }
  // Steps until the two swapped pieces have arrived (or gone).
  void StepSwap() {
    for (int i = 0; i < 120 && board_->_switching; ++i) Step(1);
  }
};

TEST_F(SwapTest, SwapWithoutALineComesBackAndCostsNoMove) {
  GameCube* a = board_->CubeAt(4, 3);
  GameCube* b = board_->CubeAt(4, 4);
  const int ka = a->_type, kb = b->_type;
  ComboManager::GetInstance()->Action();  // a run of two matches
  ComboManager::GetInstance()->Action();
  ASSERT_EQ(ComboManager::GetInstance()->GetCombo(), 1);
  Drag(4, 3, kRight);
  ASSERT_TRUE(board_->_switching);
  EXPECT_EQ(Kind(4, 3), GameEngine::GAME_CUBE_SWITCHING);
  EXPECT_EQ(Kind(4, 4), GameEngine::GAME_CUBE_SWITCHING);
  // Another drag meanwhile is refused: pieces are moving.
  Drag(5, 4, kDown);
  EXPECT_EQ(board_->acceptedSwaps, 1);

  ASSERT_TRUE(Settle());
  EXPECT_EQ(board_->CubeAt(4, 3), a);
  EXPECT_EQ(board_->CubeAt(4, 4), b);
  EXPECT_EQ(Kind(4, 3), ka);
  EXPECT_EQ(Kind(4, 4), kb);
  EXPECT_FALSE(board_->_switching);
  EXPECT_EQ(Moves(), 20);
  EXPECT_EQ(ComboManager::GetInstance()->GetCombo(), 0);  // the run is lost
  EXPECT_EQ(a->gameObject()->localPosition().x, board_->GetCubePosition(4, 3).x);
  // Only one trip there and one back.
  EXPECT_TRUE(board_->_switchingPass);
}

// Swaps that make lines: both cells are tested, one move is spent.
struct LineSwap {
  const char* name;
  std::vector<std::string> rows;  // top row first
  int x, y, direction;
  int destroyed;  // pieces pending destruction right after the swap
};

class LineSwapTable : public SwapTest, public ::testing::WithParamInterface<LineSwap> {};

TEST_P(LineSwapTable, DestroysAndCountsOneMove) {
  const LineSwap& c = GetParam();
  Paint(c.rows);
  Drag(c.x, c.y, c.direction);
  ASSERT_TRUE(board_->_switching);
  StepSwap();
  int pending = 0;
  for (const auto& ref : board_->allCubes)
    if (ref && ref->_pendingDestroy) ++pending;
  EXPECT_EQ(pending, c.destroyed);
  EXPECT_EQ(Moves(), 19);
  EXPECT_FALSE(board_->_switching);
  ASSERT_TRUE(Settle());
  // Cascades that follow cost nothing.
  EXPECT_EQ(Moves(), 19);
  EXPECT_EQ(board_->movesSpent, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineSwapTable,
    ::testing::Values(
        // Row 4: 5 5 6 5 -> the 6 swaps up with the 5 above it.
        LineSwap{
            "OneLineAtTheMovedPiece", {"", "", "", "..5", "556", "", "", "", ""}, 4, 2, kUp, 3},
        // Both cells complete a line: 5 5 _6_ and _5_ over 6 6 across the swap.
        LineSwap{
            "LinesAtBothCells", {"", "", "", "", "5565", "...6", "...6", "", ""}, 4, 2, kRight, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwapTest, RefusedDragsLeaveNoState) {
  // No direction: nothing, not even a trace.
  const std::size_t lines = log_.size();
  Drag(4, 3, GameCube::TOUCH_DIRECTION_NONE);
  EXPECT_FALSE(board_->_switching);
  EXPECT_EQ(log_.size(), lines);
  // Off the board.
  Drag(4, 0, kLeft);
  EXPECT_EQ(CountLog("ty<0 || ty>=colum"), 1);
  Drag(8, 3, kUp);
  EXPECT_EQ(CountLog("tx<0 || tx>=row"), 1);
  // A busy board.
  board_->_gameReinitFlaging = true;
  Drag(4, 3, kRight);
  board_->_gameReinitFlaging = false;
  board_->destroyingCubesFlag = true;
  Drag(4, 3, kRight);
  board_->destroyingCubesFlag = false;
  EXPECT_FALSE(board_->_switching);
  EXPECT_EQ(board_->acceptedSwaps, 0);
  // Chained and immovable targets.
  board_->CubeAt(4, 4)->SetChained(GameCube::CHAIN_1);
  Drag(4, 3, kRight);
  EXPECT_FALSE(board_->_switching);
}

TEST_F(SwapTest, SwapBackWithAGoneCellStillEndsTheSwap) {
  Drag(4, 3, kRight);
  StepSwap();
  // Both back; now pretend a swap back found an empty cell.
  board_->_switchingCube1X = 4;
  board_->_switchingCube1Y = 3;
  board_->_switchingCube2X = 8;
  board_->_switchingCube2Y = 0;  // the wall corner: no piece
  board_->ReSwitch();
  EXPECT_FALSE(board_->_switching);
  Drag(4, 3, kUp);
  EXPECT_TRUE(board_->_switching);
}

TEST_F(SwapTest, PieceArrivingOverEmptyCellsFallsOn) {
  // Take the piece out of (1, 3) without a refill, as a hole under a blocker.
  Remove(1, 3);
  GameCube* above = board_->CubeAt(2, 3);
  board_->CubeAtPosition(2, 3, above->_type, above);
  // It falls one row and the column above follows; one piece is born.
  EXPECT_EQ(above->_xCo, 1);
  ASSERT_TRUE(Settle());
  for (int x = 0; x < board_->row; ++x) EXPECT_NE(board_->CubeAt(x, 3), nullptr) << x;
}

TEST_F(SwapTest, SwappedPieceFallingOnLeavesNoStalePieceBehind) {
  // A hole at the bottom of column 3 that nothing fell into, under a wall
  // at row 2 so that nothing falls after it either.
  Remove(0, 3);
  Remove(2, 3);
  StageManager::GetInstance()->SetBackgroundWall1(2, 3);
  GameCube* a = board_->CubeAt(1, 2);
  GameCube* b = board_->CubeAt(1, 3);
  Drag(1, 2, kRight);
  ASSERT_TRUE(Settle());
  // a fell on into the hole; b took a's cell; nothing was swapped back and
  // b's old cell is empty, not still holding b.
  EXPECT_EQ(board_->CubeAt(0, 3), a);
  EXPECT_EQ(board_->CubeAt(1, 2), b);
  EXPECT_EQ(board_->CubeAt(1, 3), nullptr);
  EXPECT_EQ(Moves(), 20);
  EXPECT_FALSE(board_->_switching);
}

}  // namespace
