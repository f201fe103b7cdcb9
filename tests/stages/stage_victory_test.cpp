/*
 * Drives StageManager through the win rule of each stage mode and checks both sides of it: no win
 * while the target is open, a win once it is met. A test loads a stage, changes the grid or the
 * counters through the manager, then asks CheckVictory() or reads how often the fake engine was
 * asked for a win. The engine, view and banner fakes outlive a reload within a test, so their
 * state has to be reset by hand, while loading a stage starts its counters afresh.
 */
#include <gtest/gtest.h>

#include <functional>

#include "stages/StageManager.h"
#include "support/StageFixture.h"

namespace {

// Stages 2 .. 15 of the small table have modes 0 .. 13 (stage = mode + 2).
class VictoryTest : public StageFixture {
 protected:
  VictoryTest() : StageFixture(SmallTable()) {}
  // Load(3) loads stage 5, for example. It can be called repeatedly in one test to start over.
  void Load(int mode) { Stages().ReInitStageData(mode + 2); }
};

class VictoryTableTest : public VictoryTest {
 public:
  CountingEngine& Engine() { return engine_; }
  GameView& View() { return view_; }
};

// Each row is checked twice, before and after its meet step, so a mode that is won too early fails
// just like one that is never won.
TEST_F(VictoryTableTest, EachModeIsWonOnlyWhenItsTargetIsMet) {
  struct Row {
    int mode;
    std::function<void(StageManager&)> meet;  // null: the mode is never won
  };
  const Row rows[] = {
      {0, nullptr},
      {1, [&](StageManager&) { View().SetScore(1000); }},
      {2,
       [](StageManager& s) {
         // The stage has three mud cells, and these are their positions; the win needs all three
         // cleared.
         s.SetBackgroundBlank(0, 0);
         s.SetBackgroundBlank(1, 1);
         s.SetBackgroundBlank(2, 2);
       }},
      {3,
       [](StageManager& s) {
         // Two pieces of kind 5 and one of kind 6 fill both wanted slots exactly.
         s.AddGatherType(5);
         s.AddGatherType(5);
         s.AddGatherType(6);
       }},
      {4,
       [](StageManager& s) {
         s.AddGatherType(100);
         s.AddGatherType(100);
       }},
      {5,
       [](StageManager& s) {
         // The same three cells as in mode 2, but here they hold mushrooms.
         s.SetBackgroundBlank(0, 0);
         s.SetBackgroundBlank(1, 1);
         s.SetBackgroundBlank(2, 2);
       }},
      {6, [](StageManager& s) { s.SetRescueNum(2); }},
      {7, [&](StageManager&) { Engine().enemies = false; }},
      {8, [](StageManager& s) { s.SetRescueNum(2); }},
      {9, [](StageManager& s) { s.SetColorSeqCount(3); }},
      {10,
       [](StageManager& s) {
         s.AddGatherType(33);
         s.AddGatherType(33);
       }},
      {11,
       [](StageManager& s) {
         s.AddGatherType(48);
         s.AddGatherType(48);
       }},
      {12,
       [](StageManager& s) {
         for (int i = 0; i < 3; ++i) s.AddGatherType(52);
       }},
      {13, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("mode " + std::to_string(row.mode));
    // One point below the 1000 that wins mode 1. The row for mode 1 leaves 1000 behind, so the
    // score is set again for each row.
    View().SetScore(999);
    // The row for mode 7 turns the enemies off; without this reset that would carry over into the
    // rows after it.
    Engine().enemies = true;
    Load(row.mode);
    StageManager& s = Stages();
    // A wrong mode ends the whole test here, since the remaining checks would be judging another
    // rule.
    ASSERT_EQ(s.StageMode(), row.mode);
    EXPECT_FALSE(s.CheckVictory()) << "not met at the start";
    EXPECT_FALSE(s.CheckLose());
    // Modes 0 and 13 have no meet step, so for them only the checks at the start apply.
    if (!row.meet) continue;
    row.meet(s);
    EXPECT_TRUE(s.CheckVictory()) << "met";
    // The target stays met here, so only the splash flag can turn the answer to false. It is
    // cleared again below because the next row uses the same engine.
    Engine().splashTime = true;
    EXPECT_FALSE(s.CheckVictory()) << "never during splash time";
    Engine().splashTime = false;
  }
}

TEST_F(VictoryTableTest, OneShortOfTheTargetIsNoWin) {
  StageManager& s = Stages();
  Load(3);  // slot 1: kind 5, 2 wanted; slot 2: kind 6, 1 wanted
  s.AddGatherType(5);
  s.AddGatherType(6);
  // Kind 5 stands at 1 of 2 and kind 6 at 1 of 1: one full slot is not enough while another is
  // still open.
  EXPECT_FALSE(s.CheckVictory());
  EXPECT_EQ(s.GetGatherNum(1), 1);
  s.AddGatherType(5);
  EXPECT_TRUE(s.CheckVictory());
  // The count is 1 although CheckVictory() has run twice by now: the request comes from
  // AddGatherType(), not from asking.
  EXPECT_EQ(Engine().victoryCalls, 1)
      << "the gathered piece that meets the target asks for the win";

  Load(9);
  s.SetColorSeqCount(2);
  EXPECT_FALSE(s.CheckVictory());
  // 50 is far past the sequence length of 3, so the setter has to cut it down.
  s.SetColorSeqCount(50);
  EXPECT_EQ(s.ColorSeqCount(), 3) << "kept at the sequence length";
  EXPECT_EQ(s.GetColorSeq(0), 1);
  EXPECT_EQ(s.GetColorSeq(6), 7);
  // Index 6 still has an entry, while 7 and -1 must answer 0 rather than fail.
  EXPECT_EQ(s.GetColorSeq(7), 0);
  EXPECT_EQ(s.GetColorSeq(-1), 0);
  EXPECT_EQ(s.GetColorSeqCubeType(-1), 0);

  Load(2);  // three mud cells; mud on mud-3 mushrooms counts as mud
  s.SetBackgroundBlank(0, 0);
  s.SetBackgroundBlank(1, 1);
  // GetMudNum() is what is left, 3 - 2 = 1, whereas the target keeps the number the stage began
  // with.
  EXPECT_EQ(s.GetMudNum(), 1);
  EXPECT_EQ(s.GetTargetMud(), 3);
  EXPECT_FALSE(s.CheckVictory());
}

// The grid's counts are asked for every frame and kept between asks: each
// change of the grid, a reload and a change of the board's size shows.
TEST_F(VictoryTest, GridCountsFollowEveryChange) {
  StageManager& s = Stages();
  Load(2);  // mud at (0, 0), (1, 1) and (2, 2)
  // Kept so that a later step can restore the full board after shrinking it.
  const int rows = s.row;
  struct Step {
    const char* name;
    std::function<void()> change;
    int mud;
  };
  // The steps build on each other, so their order matters. Clearing (0, 0) a second time must
  // leave 2, not count down to 1. With two rows the mud at (2, 2) falls outside the board, so 3
  // becomes 2. The last step clears and restores a cell between two asks, which must end at 3
  // again.
  const Step steps[] = {
      {"as loaded", [] {}, 3},
      {"one cleared", [&] { s.SetBackgroundBlank(0, 0); }, 2},
      {"the same again", [&] { s.SetBackgroundBlank(0, 0); }, 2},
      {"reloaded", [&] { Load(2); }, 3},
      {"two rows", [&] { s.row = 2; }, 2},
      {"all rows", [&] { s.row = rows; }, 3},
      {"mud again",
       [&] {
         s.SetBackgroundBlank(1, 1);
         s.SetBackgroundMud(1, 1);
       },
       3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(s.GetMudNum(), step.mud);
    // Nothing changed since the line above, so this ask can be served from the kept count and must
    // agree with it.
    EXPECT_EQ(s.GetMudNum(), step.mud) << "asked twice";
  }
}

// The rescue count holds what it is given; rescues count up through it.
TEST_F(VictoryTableTest, RescueNumHoldsTheValueItIsGiven) {
  StageManager& s = Stages();
  for (int mode : {6, 8}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    Load(mode);  // two fruits to rescue
    // Mode 8 runs after mode 6 has ended with a count of 2, so finding 1 after this line also
    // shows that loading puts the count back to 0.
    s.SetRescueNum(s.RescueNum() + 1);
    EXPECT_EQ(s.RescueNum(), 1);
    EXPECT_FALSE(s.CheckVictory());
    // Unlike the colour sequence count, this one is not cut down to its target of 2.
    s.SetRescueNum(7);
    EXPECT_EQ(s.RescueNum(), 7);
    // Going back from 7 to 1 must undo the win as well: the highest value reached is not
    // remembered.
    s.SetRescueNum(1);
    EXPECT_EQ(s.RescueNum(), 1);
    EXPECT_FALSE(s.CheckVictory());
    s.SetRescueNum(s.RescueNum() + 1);
    EXPECT_TRUE(s.CheckVictory());
  }
}

// Mushrooms standing on mud are mushrooms still; those on the deepest mud
// take no hits and are never counted.
TEST_F(VictoryTableTest, MushroomsOnMudKeepTheMushroomStageGoing) {
  StageManager& s = Stages();
  Load(5);  // mushrooms 8, 19 and 20
  EXPECT_EQ(s.TargetMushroomNum(), 3);
  s.SetBackgroundBlank(0, 0);
  s.SetBackgroundBlank(1, 1);
  s.SetBackgroundBlank(2, 2);
  // With the stage's own mushrooms gone the stage counts as won, so from here on cell (4, 4) alone
  // decides the result.
  ASSERT_TRUE(s.CheckVictory());
  struct Left {
    void (StageManager::*set)(int, int);
    bool counted;
  };
  // Each setter puts a different mushroom and mud pair on the same cell. The first three must
  // reopen the stage with a count of 1; the last must leave it won with a count of 0.
  for (const Left left : {Left{&StageManager::SetBackgroundBlankMushroomMud, true},
                          Left{&StageManager::SetBackgroundBlankMushroom1Mud2, true},
                          Left{&StageManager::SetBackgroundBlankMushroom2Mud1, true},
                          Left{&StageManager::SetBackgroundBlankMushroom2Mud3, false}}) {
    (s.*left.set)(4, 4);
    EXPECT_EQ(s.MushroomNum(), left.counted ? 1 : 0) << s.GetBackgroundBlockType(4, 4);
    EXPECT_EQ(s.CheckVictory(), !left.counted) << s.GetBackgroundBlockType(4, 4);
    // Empties the cell so that the next pair is again the only one on the board.
    s.SetBackgroundBlank(4, 4);
  }
}

// The pig that reaches the target wins at once.
TEST_F(VictoryTableTest, LastPigWins) {
  Load(12);
  StageManager& s = Stages();
  s.AddGatherType(52);
  s.AddGatherType(52);
  // Two of three pigs must not ask for the win yet.
  EXPECT_EQ(Engine().victoryCalls, 0);
  s.AddGatherType(52);
  EXPECT_EQ(s.PigNum(), 3);
  EXPECT_EQ(Engine().victoryCalls, 1);
  EXPECT_TRUE(Engine().VictoryPending());
}

// With no slot switched on there is nothing left to gather, so the stage counts as won before any
// piece arrives. The first piece, whatever its kind, then asks for the win.
TEST_F(VictoryTableTest, GatherWithEverySlotOffIsWonAtOnce) {
  Stages().ReInitStageData(17);
  StageManager& s = Stages();
  EXPECT_FALSE(s.GetGatherEnabled(1));
  EXPECT_TRUE(s.CheckVictory());
  s.AddGatherType(7);
  EXPECT_EQ(Engine().victoryCalls, 1);
}

TEST_F(VictoryTableTest, GatheredPiecesUpdateTheBanner) {
  Load(11);
  // Counted from after the load, so updates made by loading do not matter.
  int before = banner_.updates;
  Stages().AddGatherType(48);
  Stages().AddGatherType(53);
  Stages().AddGatherType(4);
  // All three pieces refresh the banner, even though only the 48 raises the flower count.
  EXPECT_EQ(banner_.updates, before + 3);
  EXPECT_EQ(Stages().FlowerNum(), 1);
}

// Stage 1 of the game's table: gilding cells one by one asks for the win
// only with the last playable cell.
class GoldenStageTest : public StageFixture {};

TEST_F(GoldenStageTest, LastGoldCellAsksForTheWinOnce) {
  StageManager& s = Stages();
  s.ReInitStageData(1);
  std::vector<std::pair<int, int>> cells;
  // Collects the cells that are not walls; their number has to equal the gather target of 48, or
  // the last cell would not be the one that wins.
  for (int x = 0; x < s.row; ++x)
    for (int y = 0; y < s.colum; ++y)
      if (!s.BackgroundWallSingle(x, y)) cells.emplace_back(x, y);
  ASSERT_EQ(cells.size(), 48u);
  ASSERT_EQ(s.GetGatherTarget(1), 48);
  // These three calls must add nothing: the count of 47 checked below leaves no room for them.
  s.SetBackgroundGold(-1, 0);
  s.SetBackgroundGold(0, 8);
  s.SetBackgroundGold(9, 0);
  // Stops one short of the end, gilding 47 of the 48 cells.
  for (std::size_t i = 0; i + 1 < cells.size(); ++i)
    s.SetBackgroundGold(cells[i].first, cells[i].second);
  EXPECT_EQ(engine_.victoryCalls, 0);
  EXPECT_EQ(s.GetGatherNum(1), 47);
  s.SetBackgroundGold(cells.back().first, cells.back().second);
  EXPECT_EQ(engine_.victoryCalls, 1);
  EXPECT_TRUE(engine_.VictoryPending());
}

}  // namespace
