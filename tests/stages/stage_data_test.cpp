/*
 * Tests how stage definitions are parsed from text and how one stage is loaded and then queried.
 * GetStageData fills the caller's grid, mode and moves and makes that stage the current one, and
 * the other getters answer for it, so a load has to come before them. ParseTable works on any
 * stream and returns a table together with a list of error messages, which lets the parser tests
 * use short texts of their own. The counting queries also depend on the row and column limits held
 * by the engine object.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "stages/StageData.h"
#include "support/StageFixture.h"

namespace {

using Rows = std::vector<std::vector<int>>;

// Board rows bottom row first, then the info and the extra row.
const std::map<int, Rows> kGiven = {
    {1,
     {{1, 1, 1, 1, 1, 1, 1, 1},
      {1, 0, 0, 0, 0, 0, 0, 1},
      {0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 1, 0, 0, 1, 0, 0},
      {0, 0, 1, 0, 0, 1, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0},
      {1, 0, 0, 0, 0, 0, 0, 1},
      {1, 1, 1, 1, 1, 1, 1, 1},
      {3, -1, 10000, 10000, 53, 0, 0, 5},
      {100, 0, 0, 0, 0, 0, 0, 0}}},
    {61,
     {{1, 11, 0, 1, 0, 0, 8, 1},
      {0, 8, 0, 58, 0, 4, 1, 0},
      {0, 8, 0, 0, 0, 0, 8, 0},
      {0, 19, 0, 0, 0, 0, 8, 0},
      {0, 0, 0, 0, 0, 0, 1, 1},
      {0, 0, 0, 0, 0, 0, 0, 1},
      {0, 0, 0, 0, 0, 0, 0, 0},
      {0, 1, 0, 0, 0, 0, 0, 0},
      {1, 1, 0, 0, 0, 1, 1, 0},
      {3, 14, 12000, 40000, 53, 60, 18, 6},
      {1, 1, 0, 0, 0, 0, 0, 3}}},
    {101,
     {{54, 11, 11, 11, 11, 11, 11, 54},
      {0, 74, 8, 19, 19, 8, 74, 0},
      {4, 8, 73, 5, 5, 73, 19, 0},
      {0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 58, 0, 0, 0, 0},
      {0, 0, 0, 0, 1, 0, 0, 3},
      {4, 0, 0, 1, 0, 0, 0, 19},
      {4, 0, 0, 0, 0, 0, 19, 19},
      {3, 14, 12000, 40000, 53, 60, 18, 6},
      {1, 1, 0, 0, 0, 0, 0, 7}}},
};

// Uses the fixture's default table, which the tests here read as the full map of stages 1 to 300.
class StageDataTest : public StageFixture {};

TEST_F(StageDataTest, GivenStagesLoadCellForCell) {
  StageData* data = StageData::GetInstance();
  for (const auto& [stage, rows] : kGiven) {
    SCOPED_TRACE(stage);
    StageData::Grid grid{};
    // Neither value occurs as a mode or move count in kGiven, so a load that failed to write them
    // would be noticed.
    int mode = -9, moves = -9;
    // The return value is the number of wall-like cells, checked further down against a count made
    // from the expected rows.
    int walls = data->GetStageData(stage, grid, mode, moves);
    // Fatal, because the fixed offsets 9 and 10 used below for the info and extra rows hold only
    // for a nine-row board.
    ASSERT_EQ(data->GetStageRow(), 9);
    EXPECT_EQ(data->GetStageColum(), 8);
    int wantWalls = 0;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 8; ++c) {
        int v = rows[r][c];
        EXPECT_EQ(grid[r][c], v) << "row " << r << " column " << c;
        // Mushroom codes 8, 19 and 20 count here along with 1 and 9. Stage 61 gives 18: twelve
        // cells of code 1, five of 8 and one of 19.
        wantWalls += v == 1 || v == 8 || v == 9 || v == 19 || v == 20;
      }
    EXPECT_EQ(walls, wantWalls);
    EXPECT_EQ(mode, rows[9][0]);
    EXPECT_EQ(moves, rows[9][1]);
    // The info and extra rows stay out of the working grid.
    for (int c = 0; c < StageData::GRID_COLUMS; ++c) EXPECT_EQ(grid[9][c], 0);

    int target = 0, full = 0;
    // The target score comes back as the return value, the full score through the second argument.
    EXPECT_EQ(data->GetStageTargetScore(target, full), rows[9][2]);
    EXPECT_EQ(full, rows[9][3]);
    int t1, t2, t3;
    data->GetStageGatherType(t1, t2, t3);
    EXPECT_EQ(std::vector<int>({t1, t2, t3}),
              std::vector<int>(rows[9].begin() + 4, rows[9].begin() + 7));
    // The same three variables are reused: they held the gather types from info columns 4 to 6 and
    // now receive the first three numbers of the extra row.
    EXPECT_EQ(data->GetStageGatherTarget(t1, t2, t3), 0);
    EXPECT_EQ(std::vector<int>({t1, t2, t3}),
              std::vector<int>(rows[10].begin(), rows[10].begin() + 3));
    EXPECT_EQ(data->GetCubeTypeCount(), rows[9][7]);
    // Info column 5 serves two getters: it is the second gather type above and also what
    // GetToppestRow returns, 60 for stage 61.
    EXPECT_EQ(data->GetToppestRow(), rows[9][5]);
    EXPECT_EQ(data->GetStageCaseTarget(), rows[10][7]);
  }
}

TEST_F(StageDataTest, BoardHeights) {
  StageData* data = StageData::GetInstance();
  std::map<int, int> heights;
  for (int s = 1; s <= 300; ++s) {
    StageData::Grid grid{};
    int mode, moves;
    data->GetStageData(s, grid, mode, moves);
    // Tallies the stages by height; the row count must be read right after each load, since the
    // next load replaces it.
    ++heights[data->GetStageRow()];
    if (s == 278) {
      EXPECT_EQ(data->GetStageRow(), 20);
    }
    if (s == 87 || s == 299) {
      EXPECT_EQ(data->GetStageRow(), 17) << s;
    }
    if (s <= 2) {
      EXPECT_EQ(moves, -1) << "stage " << s << " shows no move count";
    }
  }
  // These three heights cover 177 of the 300 stages; the rest are not pinned down. As stages 87
  // and 299 are checked for 17 rows above, a count of 2 means no other stage has that height, and
  // likewise only 278 has 20 rows.
  EXPECT_EQ(heights[9], 174);
  EXPECT_EQ(heights[17], 2);
  EXPECT_EQ(heights[20], 1);
}

TEST_F(StageDataTest, StageOutsideTheMapGivesNothing) {
  StageData* data = StageData::GetInstance();
  for (int stage : {0, 301, -1}) {
    SCOPED_TRACE(stage);
    StageData::Grid grid{};
    int mode = 0, moves = 0;
    // A valid stage is loaded first so that the grid has contents and the row and column counts
    // are not zero before the failing load.
    data->GetStageData(1, grid, mode, moves);
    StageData::Grid before = grid;
    // Set to 77 so that the zeros expected below must have been written by the failing call.
    mode = moves = 77;
    EXPECT_EQ(data->GetStageData(stage, grid, mode, moves), 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(moves, 0);
    // The caller's grid is left as it was, while the current stage is dropped and its size becomes
    // 0 by 0.
    EXPECT_EQ(grid, before);
    EXPECT_EQ(data->GetStageRow(), 0);
    EXPECT_EQ(data->GetStageColum(), 0);
    EXPECT_TRUE(data->DiamondForbiddenBirthInColum(0));
  }
}

class SmallTableTest : public StageFixture {
 protected:
  SmallTableTest() : StageFixture(SmallTable()) {}
};

// A column is closed when its number in the extra row is not zero, or when it lies off the board.
// Here columns 0 and 1 hold 2 and 1 and are closed, while 2 and 7 hold 0 and are open.
TEST_F(SmallTableTest, DiamondColumnsOutsideTheBoardAreForbidden) {
  StageData* data = StageData::GetInstance();
  StageData::Grid grid{};
  int mode, moves;
  data->GetStageData(5, grid, mode, moves);  // extra row 2 1 0 0 0 0 0 0
  EXPECT_TRUE(data->DiamondForbiddenBirthInColum(-1));
  EXPECT_TRUE(data->DiamondForbiddenBirthInColum(8));
  EXPECT_TRUE(data->DiamondForbiddenBirthInColum(0));
  EXPECT_TRUE(data->DiamondForbiddenBirthInColum(1));
  EXPECT_FALSE(data->DiamondForbiddenBirthInColum(2));
  EXPECT_FALSE(data->DiamondForbiddenBirthInColum(7));
}

// Tables a designer might get wrong: each is refused with a line number, and
// the stages around it still load.
TEST(StageDataParse, BadTablesAreReportedByLine) {
  // The line in each error counts from the start of that case's own text. A bad row is reported
  // where it stands, but an unfinished stage or one without board rows is reported at its "stage"
  // line. The value 99999999999 does not fit a 32-bit int and gets the same message as a word.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"stage 2\n 0 0 0 0 0 0 0\ninfo 3 1 1 1 53 0 0 5\nextra 1 0 0 0 0 0 0 0\n",
       "line 2: stage 2: a row needs 8 whole numbers"},
      {"stage 2\n 0 0 0 x 0 0 0 0\ninfo 3 1 1 1 53 0 0 5\nextra 1 0 0 0 0 0 0 0\n",
       "line 2: stage 2: a row needs 8 whole numbers"},
      {"stage 2\n 0 0 0 0 0 0 0 99999999999\ninfo 3 1 1 1 53 0 0 5\nextra 1 0 0 0 0 0 0 0\n",
       "line 2: stage 2: a row needs 8 whole numbers"},
      {"stage 301\n 0 0 0 0 0 0 0 0\n", "line 1: bad stage number \"301\""},
      {"stage 0\n", "line 1: bad stage number \"0\""},
      {"stage 2\n 0 0 0 0 0 0 0 0\ninfo 3 1 1 1 53 0 0 5\n 0 0 0 0 0 0 0 0\nextra 1 0 0 0 0 0 0 "
       "0\n",
       "line 4: stage 2: board row after the info row"},
      {"stage 2\n 0 0 0 0 0 0 0 0\ninfo 3 1 1 1 53 0 0 5\n", "line 1: stage 2 is not finished"},
      {"stage 2\ninfo 3 1 1 1 53 0 0 5\nextra 1 0 0 0 0 0 0 0\n",
       "line 1: stage 2 has no board rows"},
      {" 0 0 0 0 0 0 0 0\n", "line 1: row outside a stage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The valid stage put in front takes four lines, which is why the expected line numbers are
    // shifted by 4.
    std::string text =
        std::string("stage 1\n 1 1 1 1 1 1 1 1\ninfo 3 1 1 1 53 0 0 5\nextra 1 0 0 0 0 0 0 0\n") +
        c.text;
    std::istringstream in(text);
    std::vector<std::string> errors;
    StageData::Table table = StageData::ParseTable(in, errors);
    // The error names the line in the whole text, four lines further on.
    std::string want = c.error;
    int line = std::stoi(want.substr(5));
    want = "line " + std::to_string(line + 4) + want.substr(want.find(':'));
    // Searches the list instead of comparing all of it, because stages absent from the text are
    // reported as missing as well.
    EXPECT_NE(std::find(errors.begin(), errors.end(), want), errors.end()) << errors[0];
    // The count includes the info and extra rows, so one board row makes 3.
    EXPECT_EQ(table[1].rows, 3) << "the good stage before it still loads";
  }
}

TEST(StageDataParse, DuplicateAndOversizedStagesAreRefused) {
  std::string text = "stage 1\n 0 0 0 0 0 0 0 0\ninfo 3 1 1 1 53 0 0 5\nextra 1 0 0 0 0 0 0 0\n";
  text += text;  // stage 1 twice
  text += "stage 2\n";
  for (int r = 0; r < 90; ++r) text += " 0 0 0 0 0 0 0 0\n";  // more than the 80-row grid
  text += "info 3 1 1 1 53 0 0 5\nextra 1 0 0 0 0 0 0 0\n";
  std::istringstream in(text);
  std::vector<std::string> errors;
  StageData::Table table = StageData::ParseTable(in, errors);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "line 5: stage 1 is defined twice"),
            errors.end());
  // A row count of 0 marks a stage that was not loaded; a refused stage is then also listed as
  // missing, without a line number.
  EXPECT_EQ(table[2].rows, 0) << "a board taller than the working grid is not loaded";
  EXPECT_NE(std::find(errors.begin(), errors.end(), "stage 2 is missing"), errors.end());
  EXPECT_NE(std::find(errors.begin(), errors.end(), "stage 300 is missing"), errors.end());
}

TEST(StageDataParse, CommentsAndTopFirstRows) {
  std::istringstream in(
      "# a table\nstage 1   # first\n 1 2 3 4 5 6 7 8  # top row\n 9 10 11 12 13 14 15 16\n"
      "info 3 1 1 1 53 0 0 5\nextra 1 0 0 0 0 0 0 0 # done\n");
  std::vector<std::string> errors;
  StageData::Table table = StageData::ParseTable(in, errors);
  // Two board rows plus info and extra. Text after # is dropped, both on a line of its own and
  // behind data.
  ASSERT_EQ(table[1].rows, 4);
  EXPECT_EQ(table[1].At(0, 0), 9) << "the last board row written is the bottom row";
  // Row 1 is the line written first, so its last column holds 8.
  EXPECT_EQ(table[1].At(1, 7), 8);
  EXPECT_EQ(table[1].Info(7), 5);
}

// The counting queries read the board within the engine's size, but the mine
// count reads every board row.
TEST_F(SmallTableTest, CountsGroupsWithinTheEngineSize) {
  StageData* data = StageData::GetInstance();
  StageData::Grid grid{};
  int mode, moves;
  data->GetStageData(16, grid, mode, moves);
  // The engine's size is set by hand here and changed below without a reload, so the counts must
  // read it at the time of the call.
  engine_.row = 9;
  engine_.colum = 8;
  EXPECT_EQ(data->GetEnemyTarget(), 3);
  // 8, 19, 20 and the mushroom on mud 34; the one on the deepest mud, 45,
  // takes no hits and is no target.
  EXPECT_EQ(data->GetMushroomTarget(), 4);
  EXPECT_EQ(data->GetStageCaseNum(), 5);
  EXPECT_EQ(data->GetStageMineNum(), 4);
  EXPECT_EQ(data->GetStageTargetMud(), 8);
  EXPECT_EQ(data->GetStageJewelsNum(), 72 - 7);  // wall, holes 71 and 79, mines 80 80 81 82
  // Only rows 0 and 1 are now counted. All three enemies are within them, but one of the four
  // mushrooms is higher up.
  engine_.row = 2;
  EXPECT_EQ(data->GetEnemyTarget(), 3);
  EXPECT_EQ(data->GetMushroomTarget(), 3);
  EXPECT_EQ(data->GetStageCaseNum(), 0);
  EXPECT_EQ(data->GetStageTargetMud(), 0);
  EXPECT_EQ(data->GetStageMineNum(), 4) << "mines are counted over every board row";
  // The row limit of 2 still applies, which leaves just the cells (0, 0) and (1, 0).
  engine_.colum = 1;
  EXPECT_EQ(data->GetEnemyTarget(), 1);
  engine_.row = 500;  // never past the definition
  engine_.colum = 50;
  EXPECT_EQ(data->GetEnemyTarget(), 3);
}

}  // namespace
