/*
 * Checks that the cell queries and setters of StageManager agree on the code that stands for each
 * kind of cell. One table pairs a query with the codes it must accept, the other pairs a setter
 * with the code it must write, both called through member pointers. The fixture loads a small
 * stage whose cells run through codes 0 to 82, and the tests apply both tables to those cells and
 * to positions off the board. A query or setter is covered only once it has a row in its table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stages/StageManager.h"
#include "support/StageFixture.h"

namespace {

using Query = bool (StageManager::*)(int, int) const;
using Setter = void (StageManager::*)(int, int);

// Both ends are included, so Range(71, 79) yields nine codes; a > b yields an empty set.
std::set<int> Range(int a, int b) {
  std::set<int> s;
  for (int i = a; i <= b; ++i) s.insert(i);
  return s;
}
// The first set is taken by value, so the insert changes a copy that is then returned; codes in
// both sets are kept once.
std::set<int> Join(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// The set must be complete: a code left out of it is a claim that the query returns false there.
struct QueryRow {
  const char* name;
  Query query;
  std::set<int> codes;
};

// Variadic because the preprocessor splits a braced list such as {0, 11, 12} at its commas;
// __VA_ARGS__ puts the pieces back together.
#define Q(name, ...) \
  { #name, &StageManager::name, std::set < int>(__VA_ARGS__) }
// Sets may overlap: code 8 is accepted by BackgroundBlockWall, BackgroundBlockMushroomAll and
// BackgroundBlockMushroom. The group queries also differ at the edges, as 37, 41 and 45 belong to
// BackgroundBlockMushroomAll but not to BackgroundBlockWall.
const std::vector<QueryRow> kQueries = {
    Q(BackgroundWallSingle, Join({1, 9, 80}, Range(71, 79))),
    Q(BackgroundBlockWall, {1, 8, 9, 19, 20, 34, 35, 36, 38, 39, 40, 42, 43, 44}),
    Q(BackgroundBlockMushroomAll, Join({8, 19, 20}, Range(34, 45))),
    Q(BackgroundBlockBlank, {0, 11, 12}),
    Q(BackgroundBlackHoleAll, Join({63}, Range(71, 79))),
    Q(BackgroundBlockGold, {2}),
    Q(BackgroundBlockBLANK_W, {6}),
    Q(BackgroundBlockGold_H, {7}),
    Q(BackgroundBlockChain, {3}),
    Q(BackgroundBlockDChain, {4}),
    Q(BackgroundBlockTChain, {5}),
    Q(BackgroundBlockMushroom, {8}),
    Q(BackgroundBlockMushroom1, {19}),
    Q(BackgroundBlockMushroom2, {20}),
    Q(BackgroundBlockWall2, {9}),
    Q(BackgroundMud, {10}),
    Q(BackgroundMud1, {16}),
    Q(BackgroundMud2, {17}),
    Q(BackgroundMud3, {18}),
    Q(BackgroundBlockBlankNoFruit, {11}),
    Q(BackgroundBlockBlankTrappedFruit, {12}),
    Q(BackgroundBlockEnemy3, {13}),
    Q(BackgroundBlockEnemy2, {14}),
    Q(BackgroundBlockEnemy1, {15}),
    Q(BackgroundBlockTrappedInMudFruit, {21}),
    Q(BackgroundBlankNoFruitMud, {22}),
    Q(BackgroundBlankNoFruitMud1, {23}),
    Q(BackgroundBlankNoFruitMud2, {24}),
    Q(BackgroundBlankNoFruitMud3, {25}),
    Q(BackgroundBlankFruitBug, {26}),
    Q(BackgroundBlankFruitBugMud, {27}),
    Q(BackgroundBlankFruitBugMud1, {28}),
    Q(BackgroundBlankFruitBugMud2, {29}),
    Q(BackgroundBlankFruitBugMud3, {30}),
    Q(BackgroundBlockEgg1, {31}),
    Q(BackgroundBlankMushroomMud, {34}),
    Q(BackgroundBlankMushroomMud1, {35}),
    Q(BackgroundBlankMushroomMud2, {36}),
    Q(BackgroundBlankMushroomMud3, {37}),
    Q(BackgroundBlankMushroom1Mud, {38}),
    Q(BackgroundBlankMushroom1Mud1, {39}),
    Q(BackgroundBlankMushroom1Mud2, {40}),
    Q(BackgroundBlankMushroom1Mud3, {41}),
    Q(BackgroundBlankMushroom2Mud, {42}),
    Q(BackgroundBlankMushroom2Mud1, {43}),
    Q(BackgroundBlankMushroom2Mud2, {44}),
    Q(BackgroundBlankMushroom2Mud3, {45}),
    Q(BackgroundFlower1, {46}),
    Q(BackgroundFlower2, {47}),
    Q(BackgroundFlower3, {48}),
    Q(BackgroundSpreadIce, {54}),
    Q(BackgroundCaseJewelRed, {55}),
    Q(BackgroundCaseJewelBlue, {56}),
    Q(BackgroundCaseJewelWhite, {57}),
    Q(BackgroundCaseJewelGreen, {58}),
    Q(BackgroundCaseJewelPurple, {59}),
    Q(BackgroundChainLock, {61}),
    Q(BackgroundChainKey, {62}),
    Q(BackgroundBlackHole, {63}),
    Q(BackgroundBlackHole1, {71}),
    Q(BackgroundBlackHole2, {72}),
    Q(BackgroundBlackHole3, {73}),
    Q(BackgroundBlackHole4, {74}),
    Q(BackgroundBlackHole5, {75}),
    Q(BackgroundBlackHole6, {76}),
    Q(BackgroundBlackHole7, {77}),
    Q(BackgroundBlackHole8, {78}),
    Q(BackgroundBlackHole9, {79}),
    Q(BackgroundWhiteMine1, {80}),
    Q(BackgroundWhiteMine2, {81}),
    Q(BackgroundWhiteMine3, {82}),
};
#undef Q

struct SetterRow {
  const char* name;
  Setter set;
  int code;
};
#define S(name, code) \
  { #name, &StageManager::name, code }
// Setter and query names do not always match, so pair them by code: SetBackgroundWall1 writes 8,
// which BackgroundBlockMushroom accepts.
const std::vector<SetterRow> kSetters = {
    S(SetBackgroundBlank, 0),
    S(SetBackgroundGold, 2),
    S(SetBackgroundChain1, 3),
    S(SetBackgroundChain2, 4),
    S(SetBackgroundGoldH, 7),
    S(SetBackgroundWall1, 8),
    S(SetBackgroundBlockMushroom1, 19),
    S(SetBackgroundBlockMushroom2, 20),
    S(SetBackgroundMud, 10),
    S(SetBackgroundMud1, 16),
    S(SetBackgroundMud2, 17),
    S(SetBackgroundMud3, 18),
    S(SetBackgroundBlankFruitBug, 26),
    S(SetBackgroundBlankMushroomMud, 34),
    S(SetBackgroundBlankMushroomMud1, 35),
    S(SetBackgroundBlankMushroomMud2, 36),
    S(SetBackgroundBlankMushroomMud3, 37),
    S(SetBackgroundBlankMushroom1Mud, 38),
    S(SetBackgroundBlankMushroom1Mud1, 39),
    S(SetBackgroundBlankMushroom1Mud2, 40),
    S(SetBackgroundBlankMushroom1Mud3, 41),
    S(SetBackgroundBlankMushroom2Mud, 42),
    S(SetBackgroundBlankMushroom2Mud1, 43),
    S(SetBackgroundBlankMushroom2Mud2, 44),
    S(SetBackgroundBlankMushroom2Mud3, 45),
    S(SetBackgroundFlower1, 46),
    S(SetBackgroundFlower2, 47),
    S(SetBackgroundFlower3, 48),
    S(SetBackgroundWhiteMine1, 80),
    S(SetBackgroundWhiteMine2, 81),
    S(SetBackgroundWhiteMine3, 82),
};
#undef S

// Stage 1 of the small table: row r, column c holds code 8r + c (0 .. 82),
// on an 11-row board.
class CellQueryTest : public StageFixture {
 protected:
  CellQueryTest() : StageFixture(SmallTable()) {}
  void SetUp() override {
    // GoogleTest calls only this override, so the base setup has to be invoked by hand, before the
    // stage manager is used.
    StageFixture::SetUp();
    Stages().ReInitStageData(1);
  }
};

TEST_F(CellQueryTest, EveryCodeAgainstEveryQuery) {
  StageManager& s = Stages();
  // With 8 columns, code 82 lies at row 10, column 2, so the board needs 11 rows to hold them all.
  ASSERT_EQ(s.row, 11);
  for (int code = 0; code <= 82; ++code) {
    int x = code / 8, y = code % 8;
    // Fatal on purpose: if the cell held another code, the query results below would be judged
    // against the wrong number.
    ASSERT_EQ(s.GetBackgroundBlockType(x, y), code);
    // Each query is tested for false as well as true. Code 32, for instance, is in no set, so
    // every query must reject it.
    for (const QueryRow& q : kQueries)
      EXPECT_EQ((s.*q.query)(x, y), q.codes.count(code) == 1) << q.name << " on code " << code;
  }
}

TEST_F(CellQueryTest, EverySetterWritesItsCodeOnEveryCode) {
  for (const SetterRow& row : kSetters) {
    for (int code = 0; code <= 82; ++code) {
      // The previous pass overwrote a cell, so the stage is reloaded to bring all codes back
      // before the next write.
      Stages().ReInitStageData(1);
      StageManager& s = Stages();
      int x = code / 8, y = code % 8;
      // A copy, because the setter is about to change the live grid.
      StageData::Grid before = s.WorkingGrid();
      (s.*row.set)(x, y);
      StageData::Grid want = before;
      want[x][y] = row.code;
      // Comparing whole grids also catches a write to a neighbouring cell. Where the cell already
      // holds the setter's code, as with SetBackgroundMud on code 10 at (1, 2), the grid must stay
      // the same.
      ASSERT_EQ(s.WorkingGrid(), want) << row.name << " on code " << code;
    }
  }
}

TEST_F(CellQueryTest, OffTheBoardReadsFalseAndWritesNothing) {
  StageManager& s = Stages();
  // Column 8 exists in the working grid but not on an 8-column board.
  const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {11, 0}, {0, 8},
                                         {5, 9},  {79, 9}, {-5, -5}};
  StageData::Grid before = s.WorkingGrid();
  // Taken as a baseline, so banner updates made while loading do not matter.
  int banner = banner_.updates;
  for (auto [x, y] : outside) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    // -2 is no cell code, so a position off the board cannot be mistaken for a blank cell, whose
    // code is 0.
    EXPECT_EQ(s.GetBackgroundBlockType(x, y), -2);
    for (const QueryRow& q : kQueries) EXPECT_FALSE((s.*q.query)(x, y)) << q.name;
    // The rows include SetBackgroundGold, which on the board also updates the banner; the checks
    // after the loop show that this side effect is held back too.
    for (const SetterRow& row : kSetters) (s.*row.set)(x, y);
  }
  EXPECT_EQ(s.WorkingGrid(), before);
  EXPECT_EQ(banner_.updates, banner) << "no golden cell is counted off the board";
  EXPECT_EQ(engine_.victoryCalls, 0);
}

TEST_F(CellQueryTest, GoldSetterCountsTheCell) {
  StageManager& s = Stages();
  int banner = banner_.updates;
  int gold = s.GetGatherNum(1);
  // The last cell of the 11 by 8 board, beyond (10, 2) where the run of codes ends. Writing gold
  // here must raise the banner updates and the count of gather slot 1 by one each.
  s.SetBackgroundGold(10, 7);
  EXPECT_EQ(banner_.updates, banner + 1);
  EXPECT_EQ(s.GetGatherNum(1), gold + 1);
}

}  // namespace
