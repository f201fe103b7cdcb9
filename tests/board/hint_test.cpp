#include <algorithm>
#include <chrono>
#include <cstdint>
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

namespace {

// On random still boards the hint is the first swap in the search's order
// (rows from the bottom, columns from the left, then down, up, left, right)
// that puts the cell's kind in a run of three at the partner's cell, and a
// board without such a swap has none.
TEST_F(HintTest, TheHintIsTheFirstSwapThatMakesARunOnRandomBoards) {
  OpenDead();
  GameEngine& e = *board_;
  std::uint32_t seed = 11;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  int withMove = 0, withoutMove = 0;
  for (int round = 0; round < 60; ++round) {
    // Odd rounds: the dead layout with two cells changed, which often
    // leaves it without a move.
    const int kinds = 3 + round % 3;
    if (round % 2 == 1) PaintDead();
    for (int x = 0; x < e.row; ++x)
      for (int y = 0; y < e.colum; ++y)
        if (e.CubeAt(x, y) != nullptr && (round % 2 == 0 || next() % 36 == 0))
          SetKind(x, y, 1 + static_cast<int>(next() % kinds));
    // The run of kind t through (px, py) once it and (x, y) trade kinds.
    auto runAfterSwap = [&](int x, int y, int px, int py) {
      const int t = e._data.Get(x, y);
      auto kind = [&](int i, int j) {
        if (i == px && j == py) return t;
        if (i == x && j == y) return e._data.Get(px, py);
        return e.CubeAt(i, j) != nullptr ? e._data.Get(i, j) : -100;
      };
      int v = 1, h = 1;
      for (int i = px - 1; i >= 0 && kind(i, py) == t; --i) ++v;
      for (int i = px + 1; i < e.row && kind(i, py) == t; ++i) ++v;
      for (int j = py - 1; j >= 0 && kind(px, j) == t; --j) ++h;
      for (int j = py + 1; j < e.colum && kind(px, j) == t; ++j) ++h;
      return v >= 3 || h >= 3;
    };
    int wantX = -1, wantY = -1, wantDirection = 0;
    for (int x = 0; x < e.row && wantDirection == 0; ++x) {
      for (int y = 0; y < e.colum && wantDirection == 0; ++y) {
        if (e.CubeAt(x, y) == nullptr) continue;
        const struct {
          int px, py, direction;
        } tries[] = {{x - 1, y, GameEngine::HINT_DRECTION_DOWN},
                     {x + 1, y, GameEngine::HINT_DRECTION_UP},
                     {x, y - 1, GameEngine::HINT_DRECTION_LEFT},
                     {x, y + 1, GameEngine::HINT_DRECTION_RIGHT}};
        for (const auto& t : tries) {
          if (!e.OnBoard(t.px, t.py) || e.CubeAt(t.px, t.py) == nullptr) continue;
          if (runAfterSwap(x, y, t.px, t.py)) {
            wantX = x, wantY = y, wantDirection = t.direction;
            break;
          }
        }
      }
    }
    e.hintX = e.hintY = -1;
    e.hintDirection = 0;
    EXPECT_EQ(e.CheckIfCanSwitch(), wantDirection != 0) << "round " << round;
    if (wantDirection != 0) {
      ++withMove;
      EXPECT_EQ(e.hintX, wantX) << "round " << round;
      EXPECT_EQ(e.hintY, wantY) << "round " << round;
      EXPECT_EQ(e.hintDirection, wantDirection) << "round " << round;
    } else {
      ++withoutMove;
    }
  }
  // Both answers were met.
  EXPECT_GT(withMove, 0);
  EXPECT_GT(withoutMove, 0);
}

}  // namespace
