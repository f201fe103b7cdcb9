#include <gtest/gtest.h>

#include <set>
#include <string>

#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "support/StageFixture.h"

namespace {

class StageManagerTest : public StageFixture {};

// These three helpers must spell the keys exactly as StageManager does; otherwise the HasKey
// checks for keys that must not exist would pass without proving anything.
std::string Lock(int s) { return "StageLockRecord" + std::to_string(s); }
std::string Star(int s) { return "StarLockRecord" + std::to_string(s); }
std::string Score(int s) { return "StarScoreRecord" + std::to_string(s); }

TEST_F(StageManagerTest, FreshRecordsOpenOnlyStageOne) {
  EXPECT_FALSE(StageManager::StageLocked(1));
  // The default of -1 tells a stored 0, meaning open, from a key that was never written.
  EXPECT_EQ(Store().GetInt(Lock(1), -1), 0) << "stage 1 is stored open";
  for (int s : {2, 150, 300}) {
    EXPECT_TRUE(StageManager::StageLocked(s));
    EXPECT_EQ(StageManager::StageStars(s), 0);
    EXPECT_EQ(StageManager::StageScore(s), 0);
  }
  EXPECT_EQ(StageManager::HighestStage(), 0);
  EXPECT_FALSE(StageManager::IsFirst60StagesComplete());
}

TEST_F(StageManagerTest, RecordsSurviveARestart) {
  StageManager::SetStageLocked(7, false);
  StageManager::SetStageStars(7, 2);
  StageManager::SetStageScore(7, 23456);
  StageManager::SetHighestStage(6);
  StageManager::First60StagesComplete();
  // What is read after this has to come from the stored records.
  Restart();
  EXPECT_FALSE(StageManager::StageLocked(7));
  EXPECT_EQ(StageManager::StageStars(7), 2);
  EXPECT_EQ(StageManager::StageScore(7), 23456);
  EXPECT_EQ(StageManager::HighestStage(), 6);
  EXPECT_TRUE(StageManager::IsFirst60StagesComplete());
  // The flag's key says 80 although the function says 60. Saved progress depends on this string,
  // so changing it would lose the flag for existing players.
  EXPECT_EQ(Store().GetInt("First80StagesComplete"), 1);
}

TEST_F(StageManagerTest, StarsScoresAndHighestOnlyRise) {
  StageManager::SetStageStars(5, 3);
  StageManager::SetStageStars(5, 2);
  EXPECT_EQ(StageManager::StageStars(5), 3);

  StageManager::SetStageScore(5, 9000);
  // Each new best score logs one leaderboard rebuild for its stage; the equal and the lower score
  // that follow must add none.
  EXPECT_EQ(facebook_.leaderboards, std::vector<int>({5}));
  StageManager::SetStageScore(5, 9000);
  StageManager::SetStageScore(5, 100);
  EXPECT_EQ(StageManager::StageScore(5), 9000);
  EXPECT_EQ(facebook_.leaderboards, std::vector<int>({5})) << "no rebuild without a new best";

  // Only a rise is posted and uploaded, so repeating 12 or setting 3 leaves one post and one
  // upload.
  StageManager::SetHighestStage(12);
  EXPECT_EQ(facebook_.posted, std::vector<int>({12}));
  EXPECT_EQ(server_.uploads, 1);
  StageManager::SetHighestStage(12);
  StageManager::SetHighestStage(3);
  EXPECT_EQ(StageManager::HighestStage(), 12);
  EXPECT_EQ(facebook_.posted, std::vector<int>({12}));
  EXPECT_EQ(server_.uploads, 1);
}

TEST_F(StageManagerTest, HighestStageReadsAtMost299) {
  // Written straight to the store to test the cap on reading alone.
  Store().SetInt("HighestStageRecord", 300);
  EXPECT_EQ(StageManager::HighestStage(), 299);
}

TEST_F(StageManagerTest, StagesOutsideTheMapReadLockedAndWriteNothing) {
  for (int s : {0, -1, 301, 100000}) {
    SCOPED_TRACE(s);
    StageManager::SetStageLocked(s, false);
    StageManager::SetStageStars(s, 3);
    StageManager::SetStageScore(s, 5000);
    StageManager::RecordStageWon(s, 3, 5000);
    EXPECT_TRUE(StageManager::StageLocked(s));
    EXPECT_EQ(StageManager::StageStars(s), 0);
    EXPECT_EQ(StageManager::StageScore(s), 0);
    // Checked after the reads as well as the writes, so a read that created a default record would
    // fail here too.
    EXPECT_FALSE(Store().HasKey(Lock(s)));
    EXPECT_FALSE(Store().HasKey(Star(s)));
    EXPECT_FALSE(Store().HasKey(Score(s)));
  }
  EXPECT_TRUE(facebook_.finished.empty());
  EXPECT_TRUE(facebook_.leaderboards.empty());
}

TEST_F(StageManagerTest, UnlockingAStageTellsFacebookThePreviousOneIsDone) {
  StageManager::SetStageLocked(9, false);
  // Stage 1 has no stage before it, so only stage 8 is reported.
  StageManager::SetStageLocked(1, false);
  EXPECT_EQ(facebook_.finished, std::vector<int>({8}));
}

TEST_F(StageManagerTest, ResetLocksStageOneUntilItIsRead) {
  StageManager::SetStageLocked(4, false);
  StageManager::SetStageStars(4, 3);
  StageManager::SetStageScore(4, 7000);
  StageManager::SetHighestStage(4);
  StageManager::ResetStageRecords();
  // The store must be inspected before StageLocked(1) is called, because that call opens stage 1
  // and turns the stored 1 into 0.
  EXPECT_EQ(Store().GetInt(Lock(1)), 1);
  EXPECT_TRUE(StageManager::StageLocked(4));
  EXPECT_EQ(StageManager::StageStars(4), 0);
  EXPECT_EQ(StageManager::StageScore(4), 7000) << "best scores are kept";
  EXPECT_EQ(StageManager::HighestStage(), 0);
  EXPECT_FALSE(StageManager::StageLocked(1));
  EXPECT_EQ(Store().GetInt(Lock(1)), 0);
}

TEST_F(StageManagerTest, WonStageKeepsItsBestStarsAndScore) {
  // Stars and score are kept separately: the best stars, 3, come from the last win and the best
  // score, 30000, from the second.
  StageManager::RecordStageWon(3, 2, 20000);
  StageManager::RecordStageWon(3, 1, 30000);
  StageManager::RecordStageWon(3, 3, 10000);
  Restart();
  EXPECT_EQ(StageManager::StageStars(3), 3);
  EXPECT_EQ(StageManager::StageScore(3), 30000);
}

// Progress restored from Facebook or the data server raises the records to
// the stage it names and never lowers what the player already has.
TEST_F(StageManagerTest, SyncRaisesButNeverLowers) {
  StageManager::SetStageLocked(2, false);
  StageManager::SetStageStars(2, 3);
  StageManager::SetStageScore(2, 41000);
  StageManager::SetStageStars(6, 2);
  StageManager::SetStageScore(6, 12000);
  // Stored directly, above the first sync target of 5, to show that the sync does not pull it
  // down.
  Store().SetInt("HighestStageRecord", 9);

  StageManager::SyncToStageByFacebook(5);
  EXPECT_EQ(StageManager::StageStars(2), 3);
  EXPECT_EQ(StageManager::StageScore(2), 41000);
  // Stage 2 is left out because it had records of its own. Stages without any get a score of 150
  // and one or two stars, and the test accepts either.
  for (int s : {1, 3, 4, 5}) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(StageManager::StageLocked(s));
    EXPECT_EQ(StageManager::StageScore(s), 150);
    int stars = StageManager::StageStars(s);
    EXPECT_TRUE(stars == 1 || stars == 2);
  }
  EXPECT_FALSE(StageManager::StageLocked(6)) << "the next stage opens";
  EXPECT_EQ(StageManager::StageStars(6), 2);
  EXPECT_EQ(StageManager::StageScore(6), 12000);
  EXPECT_TRUE(StageManager::StageLocked(7));
  EXPECT_EQ(Store().GetInt("HighestStageRecord"), 9);

  StageManager::SyncToStageByFacebook(12);
  // Now the target is above the stored 9, so the record rises to 12 and stage 13 opens as the next
  // one.
  EXPECT_EQ(Store().GetInt("HighestStageRecord"), 12);
  Restart();
  EXPECT_FALSE(StageManager::StageLocked(13));
  EXPECT_EQ(StageManager::StageScore(12), 150);
}

// A target of zero or less counts as nothing finished: the next stage to open is stage 1, and no
// stars or scores are filled in.
TEST_F(StageManagerTest, SyncToZeroOnlyOpensStageOne) {
  for (int t : {0, -40}) {
    SCOPED_TRACE(t);
    StageManager::SyncToStageByFacebook(t);
    EXPECT_FALSE(StageManager::StageLocked(1));
    EXPECT_EQ(StageManager::StageScore(1), 0);
    EXPECT_EQ(StageManager::StageStars(1), 0);
    EXPECT_EQ(StageManager::HighestStage(), 0);
    EXPECT_TRUE(StageManager::StageLocked(2));
  }
}

TEST_F(StageManagerTest, SyncTargetIsKeptOnTheMap) {
  // The target is cut to the last stage, 300. No key may appear for stage 301, although a sync
  // normally opens the stage after its target.
  StageManager::SyncToStageByFacebook(2000000000);
  EXPECT_FALSE(StageManager::StageLocked(300));
  EXPECT_EQ(StageManager::StageScore(300), 150);
  EXPECT_FALSE(Store().HasKey(Lock(301)));
  // Read from the store, since HighestStage() would return at most 299.
  EXPECT_EQ(Store().GetInt("HighestStageRecord"), 300);
}

// Unlike a sync, this treats stage 4 as the one to play next: stage 5 stays locked and the highest
// stage becomes 3.
TEST_F(StageManagerTest, SetRecordsToRaisesStarsToOne) {
  StageManager::SetStageStars(2, 3);
  StageManager::SetStageRecordsTo(4);
  EXPECT_EQ(StageManager::StageStars(2), 3);
  EXPECT_EQ(StageManager::StageStars(4), 1);
  EXPECT_FALSE(StageManager::StageLocked(4));
  EXPECT_TRUE(StageManager::StageLocked(5));
  EXPECT_EQ(StageManager::HighestStage(), 3);
}

TEST_F(StageManagerTest, LoadingWritesTheBoardSizeAndTheStage) {
  StageManager& stages = Stages();
  EXPECT_EQ(stages.CurrentStage(), 1);
  EXPECT_EQ(engine_.row, 9);
  EXPECT_EQ(engine_.colum, 8);
  EXPECT_EQ(stages.StageMoves(), -1);

  stages.GotoStage(278);
  EXPECT_EQ(engine_.row, 20);
  EXPECT_EQ(stages.row, 20);
  EXPECT_EQ(UserManager::GetInstance()->Stage(), 278);
  EXPECT_EQ(stages.StageMoves(), 14);
  EXPECT_EQ(stages.TargetMoves(), 14);
  EXPECT_EQ(stages.TargetScore(), 12000);
  EXPECT_EQ(stages.FullScore(), 40000);

  // Uses up moves, so that the 14 seen after the next load must come from the stage data.
  stages.SetStageMoves(3);
  stages.ReInitStageData(87);
  EXPECT_EQ(engine_.row, 17);
  EXPECT_EQ(stages.StageMoves(), 14) << "a reload restores the moves";
  EXPECT_EQ(UserManager::GetInstance()->Stage(), 278) << "a replay leaves the player's stage";

  // Counts on from the loaded stage, 87, and not from the player's stage, 278; unlike
  // ReInitStageData it also updates the player's stage.
  stages.GotoNextStage();
  EXPECT_EQ(stages.CurrentStage(), 88);
  EXPECT_EQ(UserManager::GetInstance()->Stage(), 88);

  // A stage off the map still replaces the current one, leaving no moves and a 0 by 0 board.
  stages.ReInitStageData(301);
  EXPECT_EQ(stages.StageMode(), 0);
  EXPECT_EQ(stages.StageMoves(), 0);
  EXPECT_EQ(engine_.row, 0);
  EXPECT_EQ(engine_.colum, 0);
}

// A short board after a tall one: the rows above it keep the old cells, and
// no reader looks at them.
TEST_F(StageManagerTest, ShorterStageLeavesOldRowsUnread) {
  StageManager& stages = Stages();
  stages.ReInitStageData(278);
  // Must be a copy, since the next load writes into the same working grid.
  StageData::Grid tall = stages.WorkingGrid();
  stages.ReInitStageData(61);
  const StageData::Grid& grid = stages.WorkingGrid();
  for (int r = 9; r < 20; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(grid[r][c], tall[r][c]);
  bool oldRowsHoldSomething = false;
  for (int r = 9; r < 20; ++r)
    for (int c = 0; c < 8; ++c) oldRowsHoldSomething |= tall[r][c] != 0;
  // Without leftovers in rows 9 to 19, the checks below would prove nothing.
  ASSERT_TRUE(oldRowsHoldSomething) << "stage 278 should leave something to ignore";
  for (int r = 9; r < 20; ++r)
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(stages.GetBackgroundBlockType(r, c), -2);
      EXPECT_FALSE(stages.BackgroundBlockWall(r, c));
      EXPECT_FALSE(stages.BackgroundBlockBlank(r, c));
    }
  // Stage 61 alone: six mushrooms of kind 8 and 19, no mud, no gold.
  EXPECT_EQ(stages.MushroomNum(), 6);
  EXPECT_EQ(stages.GetMudNum(), 0);
  EXPECT_EQ(stages.GetGatherNum(1), 0);
}

TEST_F(StageManagerTest, GatherSlotsOfTheGivenStages) {
  StageManager& stages = Stages();
  stages.ReInitStageData(61);
  EXPECT_EQ(stages.GetGatherType(1), 53);
  EXPECT_EQ(stages.GetGatherType(2), 60);
  // Slots are numbered from 1. A slot outside 1 to 3 gives type -1, is disabled and has target 0.
  EXPECT_EQ(stages.GetGatherType(0), -1);
  EXPECT_TRUE(stages.GetGatherEnabled(1));
  EXPECT_TRUE(stages.GetGatherEnabled(2));
  // Slot 3 has a type, 18, in the info row but 0 in the extra row, and that 0 switches it off.
  EXPECT_FALSE(stages.GetGatherEnabled(3));
  EXPECT_FALSE(stages.GetGatherEnabled(4));
  // Golden cells: every cell but walls; cases: as many as on the board.
  EXPECT_EQ(stages.GetGatherTarget(1), 72 - 12);
  // The board has a single case cell, the 58 in row 1. GetCaseTarget below is a separate number,
  // taken from the end of the extra row.
  EXPECT_EQ(stages.GetGatherTarget(2), 1);
  EXPECT_EQ(stages.GetGatherTarget(9), 0);
  EXPECT_EQ(stages.GetCaseTarget(), 3);
  EXPECT_EQ(stages.CubeTypeCount(), 6);
  EXPECT_FALSE(stages.IsGatherPig());
  EXPECT_FALSE(stages.IsGatherEgg());
  stages.ReInitStageData(1);
  // Stage 1 has 24 cells of code 1 among its 72, which leaves 48. On stage 61 the six mushrooms
  // are not subtracted, only the twelve cells of code 1.
  EXPECT_EQ(stages.GetGatherTarget(1), 48) << "the slot's 100 only switches it on";
}

}  // namespace
