#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"

namespace {

class HintTest : public MovesFixture {};

// The first move of the search is the hint: lowest row of the window, then
// leftmost column, then down, up, left, right.
struct HintCase {
  const char* name;
  std::vector<std::string> rows;  // painted over the dead layout, top row first
  int x, y, direction;
};

class HintTable : public HintTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTable, PrefersInOrder) {
  const HintCase& c = GetParam();
  OpenDead();
  Paint(c.rows);
  ASSERT_FALSE(board_->CheckDisappearAll());
  ASSERT_TRUE(board_->CheckIfCanSwitch());
  EXPECT_EQ(board_->hintX, c.x);
  EXPECT_EQ(board_->hintY, c.y);
  EXPECT_EQ(board_->hintDirection, c.direction);
}

INSTANTIATE_TEST_SUITE_P(Order, HintTable,
                         ::testing::Values(
                             // 6 6 _ 6: the right 6 goes left.
                             HintCase{"SwapLeft",
                                      {"", "", "", "", "", "", "66.6", "", ""},
                                      2,
                                      3,
                                      GameEngine::HINT_DRECTION_LEFT},
                             // The same in rows 2 and 5: the lower row wins.
                             HintCase{"LowerRowFirst",
                                      {"", "", "", "66.6", "", "", "66.6", "", ""},
                                      2,
                                      3,
                                      GameEngine::HINT_DRECTION_LEFT},
                             // Two in one row: the left one wins.
                             HintCase{"LeftColumnFirst",
                                      {"", "", "", "", "", "", "6.66.66", "", ""},
                                      2,
                                      0,
                                      GameEngine::HINT_DRECTION_RIGHT},
                             // A 5 that completes a line both below and above moves down first.
                             HintCase{"DownBeforeUp",
                                      {"", "", "", "", "5.5", ".5", "5.5", "", ""},
                                      3,
                                      1,
                                      GameEngine::HINT_DRECTION_DOWN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintTest, SlideIntoAnEmptyCellCountsAsAMove) {
  OpenDead();
  Remove(4, 3);
  ASSERT_TRUE(board_->CheckIfCanSwitch());
  EXPECT_EQ(board_->hintX, 4);
  EXPECT_EQ(board_->hintY, 2);
  EXPECT_EQ(board_->hintDirection, GameEngine::HINT_DRECTION_RIGHT);
}

TEST_F(HintTest, BusyBoardAnswersTrueAndKeepsTheOldHint) {
  OpenDead();
  board_->StoreHint(1, 2, GameEngine::HINT_DRECTION_UP);
  for (bool* flag : {&board_->_gameReinitFlaging, &board_->_splashTime,
                     &board_->destroyingCubesFlag, &board_->_viewWindowSlipping}) {
    *flag = true;
    EXPECT_TRUE(board_->CheckIfCanSwitch());
    *flag = false;
  }
  EXPECT_FALSE(board_->CheckIfCanSwitch());
  EXPECT_EQ(board_->hintX, 1);
  EXPECT_EQ(board_->hintY, 2);
}

TEST_F(HintTest, HintDotRunsTwiceAroundBothCellsAfterFourQuietSeconds) {
  OpenPlain();
  ASSERT_TRUE(board_->CheckIfCanSwitch());
  GameCube* piece = board_->CubeAt(board_->hintX, board_->hintY);
  ASSERT_NE(piece, nullptr);
  Step(30);
  EXPECT_EQ(piece->HintDot(), nullptr);
  clock_.Advance(std::chrono::milliseconds(4100));
  Step(1);
  ASSERT_NE(piece->HintDot(), nullptr);
  // Direction 1 (left): the outline spans x from -120 to 40.
  float minX = 0, maxX = 0;
  int frames = 0;
  while (piece->HintDot() != nullptr && frames < 400) {
    const platform::Vec3 p = piece->HintDot()->localPosition();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    Step(1);
    ++frames;
  }
  EXPECT_EQ(board_->hintDirection, GameEngine::HINT_DRECTION_LEFT);
  EXPECT_FLOAT_EQ(minX, -120);
  EXPECT_FLOAT_EQ(maxX, 40);
  // Eight legs of 0.4 s.
  EXPECT_NEAR(frames, 192, 4);
}

TEST_F(HintTest, DeadBoardIsReshuffledOnItsFramesAndEndsWithAMove) {
  OpenDead();
  GameCube* chained = board_->CubeAt(3, 3);
  chained->SetChained(GameCube::CHAIN_2);
  const int chainedKind = chained->_type;
  GameCube* plain = board_->CubeAt(5, 5);
  board_->NotifyGamePlayOn();  // the delayed check, as after an arrival
  int f = 0;
  while (!board_->_gameReinitFlaging && f < 60) {
    Step(1);
    ++f;
  }
  ASSERT_TRUE(board_->_gameReinitFlaging);
  EXPECT_EQ(CountLog("There is no swich"), 0);  // the delayed check is silent
  // The frame that armed it was the animation's first.
  EXPECT_EQ(board_->_gameReinitFrameIndex, 1);
  Step(7);
  EXPECT_NEAR(plain->gameObject()->localScale().x, 1.0f - 8.0f / 15.0f, 1e-4);
  EXPECT_FLOAT_EQ(chained->gameObject()->localScale().x, 1.0f);
  Step(36);
  EXPECT_TRUE(board_->_gameReinitFlaging);
  Step(1);
  EXPECT_FALSE(board_->_gameReinitFlaging);
  EXPECT_FLOAT_EQ(plain->gameObject()->localScale().x, 1.0f);
  EXPECT_EQ(chained->_type, chainedKind);
  ASSERT_TRUE(Settle(2000));
  // Whatever lines the draw made are gone, and the board has a move.
  EXPECT_FALSE(board_->CheckDisappearAll());
  EXPECT_TRUE(board_->CheckIfCanSwitch());
}

}  // namespace
