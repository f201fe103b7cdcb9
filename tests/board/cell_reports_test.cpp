#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"

namespace {

// Stage 2 (9 rows of 8, walls in the four corners) with its pieces painted
// to a known layout.
class CellReportsTest : public MovesFixture {
 protected:
  int Code(int x, int y) const { return StageManager::GetInstance()->GetBackgroundBlockType(x, y); }
  std::string Tile(int x, int y) const {
    const platform::Sprite* tile = board_->_backgroundTileBlockSprite.At(x, y).get();
    return tile != nullptr ? tile->spriteName : "";
  }
  bool Listed(const GameCube* c) const {
    const auto& all = board_->allCubes;
    return std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.get() == c; });
  }
  // A mushroom of grade 1 in place of the cell's piece.
  void Mushroom(int x, int y) {
    Remove(x, y);
    StageManager::GetInstance()->SetBackgroundWall1(x, y);
  }
};

// ---- gilding ----

TEST_F(CellReportsTest, MatchedRunGildsEveryCellItCovers) {
  OpenPlain();
  // The 6 at (7, 7) swapped left completes 6 6 6 at columns 4 to 6.
  Drag(7, 7, GameCube::TOUCH_DIRECTION_LEFT);
  ASSERT_TRUE(Settle());
  for (int y = 4; y <= 6; ++y) {
    EXPECT_EQ(Code(7, y), 2) << y;
    EXPECT_EQ(Tile(7, y), "FruitBg1") << y;
  }
  EXPECT_EQ(Code(7, 3), 0);  // the run's neighbour and the swapped partner
  EXPECT_EQ(Code(7, 7), 0);
  EXPECT_EQ(Tile(7, 7), "FruitBg2");
}

TEST_F(CellReportsTest, WithoutTarnModeTheCellTurnsGoldButKeepsItsTile) {
  OpenPlain();
  board_->TarnMode = false;
  Drag(7, 7, GameCube::TOUCH_DIRECTION_LEFT);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Code(7, 5), 2);
  EXPECT_EQ(Tile(7, 5), "FruitBg2");
}

TEST_F(CellReportsTest, RunOverACellThatStartedWithoutFruitGildsIt) {
  // Stage 22 starts with no fruit at (0, 0), (1, 0) and (0, 2): the pieces
  // above fall into them as the stage starts.
  OpenBuilt(22);
  ASSERT_EQ(Code(0, 2), 11);
  ASSERT_TRUE(Settle());
  for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 2}}) {
    EXPECT_NE(board_->CubeAt(x, y), nullptr) << x << "," << y;
    EXPECT_EQ(Code(x, y), 0) << x << "," << y;
  }
  PaintDead();
  Paint({"", "....66.6"});
  for (int y = 1; y <= 3; ++y) SetKind(0, y, 5);
  ASSERT_TRUE(board_->CheckDisappear(0, 2));
  ASSERT_TRUE(Settle());
  for (int y = 1; y <= 3; ++y) EXPECT_EQ(Code(0, y), 2) << y;
}

// A strike (the bomb square) on a cell without a piece.
struct EmptyStrike {
  const char* name;
  void (StageManager::*set)(int, int);
  int after;
};

void PrintTo(const EmptyStrike& s, std::ostream* os) { *os << s.name; }

class EmptyStrikeTable : public CellReportsTest,
                         public ::testing::WithParamInterface<EmptyStrike> {};

TEST_P(EmptyStrikeTable, OnlyABlankCellTurnsGolden) {
  OpenPlain();
  Remove(4, 4);
  (StageManager::GetInstance()->*GetParam().set)(4, 4);
  board_->DestroyCube(4, 4, 0);
  EXPECT_EQ(Code(4, 4), GetParam().after);
  EXPECT_EQ(Tile(4, 4), GetParam().after == 2 ? "FruitBg1" : "FruitBg2");
}

INSTANTIATE_TEST_SUITE_P(
    Cells, EmptyStrikeTable,
    ::testing::Values(EmptyStrike{"Blank", &StageManager::SetBackgroundBlank, 2},
                      EmptyStrike{"Mud", &StageManager::SetBackgroundMud, 10},
                      EmptyStrike{"Chain", &StageManager::SetBackgroundChain1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- death reports ----

// The last cell a piece reports: off the board it stands for the piece's own.
struct LastCell {
  const char* name;
  int lastX, lastY;  // -100 stands for row, -200 for colum
  int peeled;        // the cell that loses its mud: 0 its own, 1 the last
};

void PrintTo(const LastCell& c, std::ostream* os) { *os << c.name; }

class NoDelayReportTable : public CellReportsTest,
                           public ::testing::WithParamInterface<LastCell> {};

TEST_P(NoDelayReportTable, PeelsTheMudOfABoardCellAndNeverGilds) {
  OpenPlain();
  StageManager* stages = StageManager::GetInstance();
  const int x = 4, y = 4;
  int lx = GetParam().lastX, ly = GetParam().lastY;
  if (lx == -100) lx = board_->row;
  if (ly == -200) ly = board_->colum;
  stages->SetBackgroundMud3(x, y);
  GameCube* c = board_->CubeAt(x, y);
  c->_lastCOX = lx;
  c->_lastCOY = ly;
  ASSERT_TRUE(c->DestoryMeNoDelay());
  if (GetParam().peeled == 0) {
    EXPECT_EQ(Code(x, y), 17);
  } else {
    EXPECT_EQ(Code(x, y), 18);
    EXPECT_EQ(Code(lx, ly), 0);  // a plain last cell does not turn golden
  }
  EXPECT_EQ(board_->_data.Get(x, y), 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, NoDelayReportTable,
                         ::testing::Values(LastCell{"BelowTheBoard", -1, 4, 0},
                                           LastCell{"AtRow", -100, 4, 0},
                                           LastCell{"LeftOfTheBoard", 4, -1, 0},
                                           LastCell{"AtColum", 4, -200, 0},
                                           LastCell{"ACellOfTheBoard", 3, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// What each report does to the cell, its mud, the column and the walls
// around: the piece at (4, 4) stands on mud with a mushroom to its right.
struct Report {
  const char* name;
  void (*send)(GameEngine&, GameCube*);
  bool clears;  // the cell empties, the piece leaves the list, the column falls
  int mudAfter;
  int mushroomAfter;
};

void PrintTo(const Report& r, std::ostream* os) { *os << r.name; }

class ReportTable : public CellReportsTest, public ::testing::WithParamInterface<Report> {};

TEST_P(ReportTable, TreatsCellColumnAndNeighbours) {
  OpenPlain();
  StageManager::GetInstance()->SetBackgroundMud1(4, 4);
  Mushroom(4, 5);
  GameCube* c = board_->CubeAt(4, 4);
  GameCube* above = board_->CubeAt(5, 4);
  board_->_pendingCheckIfCanSwitch = false;
  GetParam().send(*board_, c);
  EXPECT_EQ(board_->_data.Get(4, 4) == 0, GetParam().clears);
  EXPECT_EQ(Listed(c), !GetParam().clears);
  EXPECT_EQ(above->_xCo, GetParam().clears ? 4 : 5);
  EXPECT_EQ(board_->_pendingCheckIfCanSwitch, GetParam().clears);
  EXPECT_EQ(Code(4, 4), GetParam().mudAfter);
  EXPECT_EQ(Code(4, 5), GetParam().mushroomAfter);
  if (GetParam().clears) platform::DestroyImmediate(c->gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportTable,
    ::testing::Values(
        Report{"Enemy", [](GameEngine& e, GameCube* c) { e.NotifyEnemyDestroyed(4, 4, c, 4, 4); },
               true, 16, 8},
        Report{"Bug", [](GameEngine& e, GameCube* c) { e.NotifyBugDestroyed(4, 4, c, 4, 4); }, true,
               16, 8},
        Report{"TrappedFruit",
               [](GameEngine& e, GameCube* c) { e.NotifyTrappedCubeDestroyed(4, 4, c, 4, 4); },
               false, 16, 0},
        Report{"TrappedFruitThatNeverCameToRest",
               [](GameEngine& e, GameCube* c) { e.NotifyTrappedCubeDestroyed(4, 4, c, -1, -1); },
               false, 16, 0},
        Report{"Piece",
               [](GameEngine& e, GameCube* c) { e.NotifyCubeDestroyed(4, 4, c, 4, 4, true); }, true,
               10, 0},
        Report{"PieceWithoutWallHits",
               [](GameEngine& e, GameCube* c) { e.NotifyCubeDestroyed(4, 4, c, 4, 4, false); },
               true, 10, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- black holes never leave their cell ----

class BlackHoleTest : public CellReportsTest {
 protected:
  GameCube* MakeBlackHole(int x, int y) {
    GameCube* c = board_->CubeAt(x, y);
    c->SetBlackHole(2);
    board_->NotifyCubeTypeChanged(x, y, c->GetCubeType(), c);
    return c;
  }
};

TEST_F(BlackHoleTest, ItNeitherFallsNorLetsTheColumnThrough) {
  OpenPlain();
  GameCube* hole = MakeBlackHole(4, 3);
  GameCube* above = board_->CubeAt(5, 3);
  EXPECT_TRUE(board_->IsCubeBug(4, 3));
  EXPECT_FALSE(board_->IsValidXY(4, 3));
  board_->CubeAt(3, 3)->DestroyMe(0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(hole->_xCo, 4);
  EXPECT_EQ(board_->CubeAt(4, 3), hole);
  EXPECT_EQ(board_->CubeAt(5, 3), above);
  EXPECT_EQ(board_->CubeAt(3, 3), nullptr);
}

TEST_F(BlackHoleTest, AReshuffleKeepsIt) {
  OpenPlain();
  GameCube* hole = MakeBlackHole(4, 3);
  for (int i = 0; i < 20; ++i) board_->ReinitCubesTypes();
  EXPECT_EQ(hole->GetCubeType(), 63);
  EXPECT_EQ(board_->_data.Get(4, 3), 63);
  board_->SetAllCubesScale(0.5f);
  EXPECT_EQ(hole->gameObject()->localScale().x, 1.0f);
}

TEST_F(BlackHoleTest, TheMoveSearchNeverSwapsIt) {
  OpenDead();
  // Swapping the 6 at (4, 2) with (4, 3) would complete 6 6 6.
  SetKind(4, 2, 6);
  SetKind(4, 4, 6);
  SetKind(4, 5, 6);
  ASSERT_TRUE(board_->CheckIfCanSwitch());
  MakeBlackHole(4, 3);
  EXPECT_FALSE(board_->CheckIfCanSwitch());
}

// ---- trapped fruits ----

TEST_F(CellReportsTest, ARunMarksTheTrappedFruitsInItAndOnlyThose) {
  OpenPlain();
  for (int y = 3; y <= 5; ++y) SetKind(2, y, 6);
  GameCube* inRun = board_->CubeAt(2, 5);
  inRun->SetTrapped(GameCube::TRAPPED_TYPE_1, 3);
  GameCube* away = board_->CubeAt(5, 1);
  away->SetTrapped(GameCube::TRAPPED_TYPE_1, 3);
  board_->_trappedFruit1 = inRun;
  board_->_trappedFruit1Type = 6;
  board_->_trappedFruit2 = away;
  board_->_trappedFruit2Type = away->GetCubeType();
  EXPECT_TRUE(board_->IsTrappedCube(2, 5));
  EXPECT_FALSE(board_->IsTrappedCube(2, 4));
  EXPECT_EQ(board_->GetRandomTrappedTarget(6), nullptr);  // nothing marked yet

  ASSERT_TRUE(board_->CheckDisappear(2, 3));
  EXPECT_TRUE(board_->_trapped1FruitSelected);
  EXPECT_FALSE(board_->_trapped2FruitSelected);
  EXPECT_EQ(board_->GetRandomTrappedTarget(6), inRun);
  EXPECT_EQ(board_->GetRandomTrappedTarget(away->GetCubeType()), nullptr);
  board_->ResetStoreTrappedTargetsEx();
  EXPECT_FALSE(board_->_trapped1FruitSelected);
}

TEST_F(CellReportsTest, TrappedQueriesOffTheBoardOrOnAnEmptyCellAnswerNothing) {
  OpenPlain();
  GameCube* fruit = board_->CubeAt(3, 3);
  fruit->SetTrapped(GameCube::TRAPPED_TYPE_1, 1);
  board_->_trappedFruit1 = fruit;
  Remove(4, 4);
  for (auto [x, y] : {std::pair{-1, 3}, std::pair{board_->row, 3}, std::pair{3, -1},
                      std::pair{3, board_->colum}, std::pair{4, 4}}) {
    EXPECT_FALSE(board_->IsTrappedCube(x, y)) << x << "," << y;
    board_->StoreTrappedTargetsEx(x, y);
  }
  EXPECT_FALSE(board_->_trapped1FruitSelected);
  EXPECT_FALSE(board_->_trapped2FruitSelected);
}

// ---- holes and the slide queries ----

TEST_F(CellReportsTest, EmptyCellsFillFromAboveButNotUnderABlocker) {
  OpenPlain();
  Remove(3, 4);  // open above
  Mushroom(4, 6);
  Remove(3, 6);  // under the mushroom
  GameCube* above = board_->CubeAt(4, 4);
  board_->CheckEmptyCubeAll();
  EXPECT_EQ(above->_xCo, 3);
  ASSERT_TRUE(Settle());
  EXPECT_NE(board_->CubeAt(3, 4), nullptr);
  EXPECT_NE(board_->CubeAt(8, 4), nullptr);  // a new piece came in at the top
  EXPECT_EQ(board_->CubeAt(3, 6), nullptr);
}

TEST_F(CellReportsTest, SlideQueriesAnswerWhetherANeighbourColumnCouldFeedACell) {
  OpenPlain();
  // Column 0 has walls at rows 0 and 8.
  Remove(7, 0);
  EXPECT_TRUE(board_->CanSlideFromRight(7, 0));  // (8, 1) holds a piece
  EXPECT_FALSE(board_->CanSlideFromLeft(7, 0));  // no column to the left
  EXPECT_FALSE(board_->DoNotHaveCubesAbove(7, 0));
  EXPECT_FALSE(board_->DoNotHaveCubesAbove(5, 5));  // a piece stands there
  EXPECT_FALSE(board_->DoNotHaveCubesAbove(8, 0));  // a wall
  EXPECT_FALSE(board_->CanSlideFromRight(8, 3));    // the top row has nothing above
  Remove(8, 1);
  EXPECT_FALSE(board_->CanSlideFromRight(7, 0));
  EXPECT_TRUE(board_->DoNotHaveCubesAbove(7, 0));  // only the wall is above
  EXPECT_TRUE(board_->DoNotHaveCubesAbove(8, 1));
}

}  // namespace
