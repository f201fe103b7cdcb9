#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/MovesFixture.h"

namespace {

class MatchTest : public MovesFixture {};

TEST_F(MatchTest, DeadLayoutHasNoLineAndNoMove) {
  OpenDead();
  EXPECT_FALSE(board_->CheckDisappearAll());
  EXPECT_FALSE(board_->CheckIfCanSwitch());
}

// Lines found through a cell: which cells go, with which delays, and how
// much the score factor grows.
struct LineCase {
  const char* name;
  std::vector<std::string> rows;  // top row first
  int x, y;                       // the origin
  bool line;
  int factorGain;
  std::vector<std::vector<int>> destroyed;  // {x, y, delay, score factor when scored}
};

class LineTable : public MatchTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTable, FindsAndDestroys) {
  const LineCase& c = GetParam();
  OpenPlain();
  Paint(c.rows);
  board_->scoreFactor = 1;
  EXPECT_EQ(board_->CheckDisappear(c.x, c.y), c.line);
  EXPECT_EQ(board_->scoreFactor, 1 + c.factorGain);
  int pending = 0;
  for (int x = 0; x < board_->row; ++x)
    for (int y = 0; y < board_->colum; ++y)
      if (GameCube* p = board_->CubeAt(x, y); p != nullptr && p->_pendingDestroy) ++pending;
  EXPECT_EQ(pending, static_cast<int>(c.destroyed.size()));
  for (const auto& d : c.destroyed) {
    GameCube* p = board_->CubeAt(d[0], d[1]);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->_pendingDestroy) << d[0] << "," << d[1];
    EXPECT_EQ(p->_delayFrames, d[2]) << d[0] << "," << d[1];
    EXPECT_EQ(p->_fruitScore, 100 + 10 * d[3]) << d[0] << "," << d[1];
  }
}

// Rows: index 0 is row 8 (top), index 8 is row 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTable,
    ::testing::Values(
        LineCase{"VerticalFromTheMiddle",
                 {"", "", "", "", "", ".5", ".5", ".5", ""},
                 2,
                 1,
                 true,
                 3,
                 {{3, 1, 0, 4}, {2, 1, 1, 4}, {1, 1, 2, 4}}},
        LineCase{"HorizontalAllAtOnce",
                 {"", "", "", "", "", "", ".555", "", ""},
                 2,
                 2,
                 true,
                 3,
                 {{2, 1, 0, 4}, {2, 2, 0, 4}, {2, 3, 0, 4}}},
        LineCase{"FiveCountFive",
                 {"", "", "", "", "", "", "66666", "", ""},
                 2,
                 0,
                 true,
                 5,
                 {{2, 0, 0, 6}, {2, 1, 0, 6}, {2, 2, 0, 6}, {2, 3, 0, 6}, {2, 4, 0, 6}}},
        // Both lengths count; the second line's pieces (and the shared corner)
        // are scored after both were added.
        LineCase{"CornerOfAnL",
                 {"", "", "", "", "", "5", "5", "555", ""},
                 1,
                 0,
                 true,
                 6,
                 {{3, 0, 0, 4}, {2, 0, 1, 4}, {1, 0, 2, 7}, {1, 1, 0, 7}, {1, 2, 0, 7}}},
        LineCase{"CrossingOfAT",
                 {"", "", "", "", "", "666", ".6", ".6", ""},
                 3,
                 1,
                 true,
                 6,
                 {{3, 0, 0, 7}, {3, 1, 0, 7}, {3, 2, 0, 7}, {2, 1, 1, 4}, {1, 1, 2, 4}}},
        LineCase{
            "KindSevenNeverMatches", {"", "", "", "", "", "", "777", "", ""}, 2, 1, false, 0, {}},
        LineCase{"TwoOfAKindIsNoLine", {"", "", "", "", "", "", "55", "", ""}, 2, 0, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, CrossingPieceDiesOnceAndEveryPieceScoresOnce) {
  OpenPlain();
  // An L whose corner is the origin: requested with delay 2 by the column
  // and 0 by the row, it keeps 2.
  Paint({"", "", "", "", "", ".5", ".5", ".555", ""});
  board_->scoreFactor = 1;
  const int before = Score();
  ASSERT_TRUE(board_->CheckDisappear(1, 1));
  EXPECT_EQ(board_->CubeAt(1, 1)->_delayFrames, 2);
  std::vector<GameCube*> doomed;
  for (auto [x, y] : {std::pair{3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}})
    doomed.push_back(board_->CubeAt(x, y));
  int sum = 0;
  for (GameCube* c : doomed) sum += c->_fruitScore;
  for (int i = 0; i < 40 && board_->HaveDestroyingCube(); ++i) Step(1);
  ASSERT_FALSE(board_->HaveDestroyingCube());
  // Each of the five reported its death once; nothing else has died yet.
  EXPECT_EQ(Score() - before, sum);
  EXPECT_EQ(sum, 2 * 140 + 3 * 170);
}

TEST_F(MatchTest, BlockersBreakARunAndChainedFruitsBelong) {
  OpenPlain();
  Paint({"", "", "", "", "", "", "", "", ".555"});
  // A chain lock in the middle breaks the run; a grade-1 chain does not.
  board_->CubeAt(0, 2)->SetChained(GameCube::CHAIN_4);
  EXPECT_FALSE(board_->CheckDisappear(0, 1));
  board_->CubeAt(0, 2)->SetChained(GameCube::CHAIN_1);
  board_->CubeAt(0, 2)->_selected = false;
  EXPECT_TRUE(board_->IsCubeOfType(0, 2, 5));
  // The all-of-type piece is no member either.
  board_->CubeAt(0, 2)->SetChained(GameCube::CHAIN_NONE);
  board_->CubeAt(0, 2)->_powerDestroyThisType = true;
  EXPECT_FALSE(board_->IsCubeOfType(0, 2, 5));
  EXPECT_FALSE(board_->CheckDisappear(0, 1));
  EXPECT_FALSE(board_->CheckDisappear(0, 3));
}

TEST_F(MatchTest, EggsMatchOnlyTheirOwnGrade) {
  OpenPlain();
  SetKind(1, 0, 31);
  SetKind(1, 1, 31);
  SetKind(1, 2, 32);
  EXPECT_FALSE(board_->CheckDisappear(1, 0));
  SetKind(1, 2, 31);
  EXPECT_TRUE(board_->CheckDisappear(1, 0));
}

TEST_F(MatchTest, CascadeScanOfAStillBoardWithoutLinesDestroysNothing) {
  OpenPlain();
  const int factor = board_->scoreFactor;
  EXPECT_FALSE(board_->CheckDisappearAll());
  EXPECT_EQ(board_->scoreFactor, factor);
  EXPECT_FALSE(board_->HaveDestroyingCube());
}

}  // namespace

namespace {

// The kinds-only test that spares most cells their run scan must say yes
// for every cell a run of three passes through, inside the window's rows.
TEST_F(MatchTest, KindsMayLineIsTheRunOfThreeOnTheKinds) {
  OpenDead();
  std::uint32_t seed = 7;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 40; ++round) {
    const int start = round % 3;  // the window's first row
    board_->_currentWindowStartRow = start;
    for (int x = 0; x < board_->row; ++x)
      for (int y = 0; y < board_->colum; ++y) board_->_data.Set(x, y, static_cast<int>(next() % 3));
    const int top = std::min(start + GameEngine::CURRENT_WINDOW_HEIGHT, board_->row) - 1;
    for (int x = start; x <= top; ++x) {
      for (int y = 0; y < board_->colum; ++y) {
        const int t = board_->_data.Get(x, y);
        int v = 1, h = 1;
        for (int i = x - 1; i >= start && board_->_data.Get(i, y) == t; --i) ++v;
        for (int i = x + 1; i <= top && board_->_data.Get(i, y) == t; ++i) ++v;
        for (int j = y - 1; j >= 0 && board_->_data.Get(x, j) == t; --j) ++h;
        for (int j = y + 1; j < board_->colum && board_->_data.Get(x, j) == t; ++j) ++h;
        EXPECT_EQ(board_->KindsMayLine(x, y, t), v >= 3 || h >= 3)
            << "round " << round << " cell " << x << "," << y;
      }
    }
  }
  board_->_currentWindowStartRow = 0;
}

}  // namespace
