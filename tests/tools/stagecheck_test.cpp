/*
 * Tests the stage table rules in two ways: by calling StageTableCheck on tables in memory, and by
 * running the built stagecheck program through a shell. The tests that break a rule in memory copy
 * one shared table loaded from the game's file, damage the copy and look at the rule names that
 * come back. Another test builds tiny boards by hand to show which cells fruit can reach. The
 * program tests compare exit status and, where it matters, the exact text printed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "stages/StageData.h"
#include "stages/StageTableCheck.h"

namespace {

using Def = StageData::Definition;

// The table is loaded on the first call and shared by later ones, so a test that changes anything
// has to copy it first. errors.front() is evaluated only when the expectation fails, so an empty
// list is not read.
const StageData::Table& GameTable() {
  static const StageData::Table table = [] {
    std::vector<std::string> errors;
    StageData::Table t = StageData::LoadTable(StageData::TablePath(), errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return t;
  }();
  return table;
}

// Keeps one entry per problem in the order of the check, so a rule broken twice appears twice.
std::vector<std::string> Rules(const StageData::Table& table) {
  std::vector<std::string> rules;
  for (const auto& p : StageTableCheck::Check(table)) rules.push_back(p.rule);
  return rules;
}

// Cells lie row by row, eight to a row, with row 0 at the bottom: row 4, column 4 is index 4 * 8 +
// 4 = 36.
int& Cell(StageData::Table& t, int stage, int r, int c) {
  return t[static_cast<std::size_t>(stage)].cells[static_cast<std::size_t>(r * 8 + c)];
}

// Runs the stagecheck program; returns its exit status and output.
std::pair<int, std::string> RunStageCheck(const std::string& args) {
  // The redirection folds error messages into the text that is read back. The arguments pass
  // through the shell as they are, so one string may hold several words.
  std::string cmd = std::string(BRIMVALE_BINARY_DIR) + "/tools/stagecheck " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  // An exit status lies between 0 and 255, so -1 cannot be mistaken for a result of the program.
  if (!p) return {-1, ""};
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  int status = pclose(p);
  // pclose returns a wait status, not the exit code itself; WEXITSTATUS takes the code out of it.
  return {WEXITSTATUS(status), out};
}

TEST(StageCheck, CommittedTableKeepsEveryRule) {
  auto problems = StageTableCheck::Check(GameTable());
  // Each problem becomes a failure of its own, so one run lists them all.
  for (const auto& p : problems) ADD_FAILURE() << p.rule << ": " << p.message;
}

// Each change breaks one rule of the design, and the check names it.
TEST(StageCheck, EachBrokenRuleIsNamed) {
  // The last two rows of a stage hold its settings, so (rows - 2) * 8 is the first info cell and
  // (rows - 1) * 8 the first extra cell. For the 11 rows of stage 1 these are indexes 72 and 80.
  struct Case {
    const char* rule;
    std::function<void(StageData::Table&)> breakIt;
  } cases[] = {
      {"mode", [](auto& t) { t[5].cells[static_cast<std::size_t>((t[5].rows - 2) * 8)] = 1; }},
      {"moves-and-scores",
       [](auto& t) { t[40].cells[static_cast<std::size_t>((t[40].rows - 2) * 8 + 1)] = 15; }},
      {"fruit-kinds",
       [](auto& t) { t[20].cells[static_cast<std::size_t>((t[20].rows - 2) * 8 + 7)] = 5; }},
      {"min-fruit-kinds",
       [](auto& t) { t[200].cells[static_cast<std::size_t>((t[200].rows - 2) * 8 + 7)] = 2; }},
      {"gather-slot-3",
       [](auto& t) { t[70].cells[static_cast<std::size_t>((t[70].rows - 1) * 8 + 2)] = 4; }},
      {"case-target",
       [](auto& t) { t[30].cells[static_cast<std::size_t>((t[30].rows - 1) * 8 + 7)] = 3; }},
      {"codes", [](auto& t) { Cell(t, 250, 4, 4) = 2; }},
      {"first-stage", [](auto& t) { Cell(t, 2, 4, 3) = 3; }},
      {"given-stages", [](auto& t) { Cell(t, 101, 3, 3) = 1; }},
      {"row-counts", [](auto& t) { t[278].rows = 0; }},
      {"stages", [](auto& t) { t[278] = Def{}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // A new copy for each case keeps the damage of one case out of the next.
    StageData::Table table = GameTable();
    c.breakIt(table);
    auto rules = Rules(table);
    // Only the presence of the rule is asked for, so a change that breaks further rules as well
    // still passes.
    EXPECT_NE(std::find(rules.begin(), rules.end(), c.rule), rules.end())
        << (rules.empty() ? "nothing" : rules.front());
  }
}

TEST(StageCheck, LocksAndKeysMustPair) {
  StageData::Table table = GameTable();
  // Any lock of the table, its key taken away; past the stage that brings
  // them in, so keys still first occur there.
  bool changed = false;
  // Both loops test the flag, so exactly one key is cleared, although the inner loop still runs to
  // the end of its stage.
  for (int s = 92; s <= 300 && !changed; ++s)
    for (int& v : table[static_cast<std::size_t>(s)].cells)
      if (v == 62 && !changed) {
        v = 0;
        changed = true;
      }
  // If no key was found, the table is unchanged and the comparison below would mean nothing.
  ASSERT_TRUE(changed);
  // The whole list is compared: the lost key must break this rule once and no other.
  EXPECT_EQ(Rules(table), std::vector<std::string>({"locks-and-keys"}));
}

// Appends sixteen setting cells to play rows given bottom first, hence the plus 2: three play rows
// give rows = 5 and 40 cells. Each inner list must hold eight values, or the cells after it shift.
Def Board(std::vector<std::vector<int>> bottomFirst) {
  Def d;
  d.rows = static_cast<int>(bottomFirst.size()) + 2;
  for (auto& r : bottomFirst) d.cells.insert(d.cells.end(), r.begin(), r.end());
  d.cells.insert(d.cells.end(), {3, 14, 12000, 40000, 53, 0, 0, 6, 1, 0, 0, 0, 0, 0, 0, 0});
  return d;
}

// A cell without fruit must be fed from above: by a fruit over it, or by the
// birth cell at the top of an open column or just below a cap of walls.
TEST(StageCheck, CellsWithoutFruitMustBeReachable) {
  // In these boards 11 is a cell without fruit, 0 one with fruit and 1 a wall. Expected cells are
  // row and column from the bottom left, so {1, 1} is the second row up, second column. The strict
  // list differs from the plain one just for the mushroom under a wall.
  struct Case {
    const char* what;
    std::vector<std::vector<int>> board;
    std::vector<std::pair<int, int>> unreachable;
    std::vector<std::pair<int, int>> unreachableStrict;
  } cases[] = {
      {"open column",
       {{11, 0, 0, 0, 0, 0, 0, 0}, {11, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
       {},
       {}},
      {"sealed by a wall",
       {{11, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
       {{0, 0}},
       {{0, 0}}},
      {"pocket with a fruit",
       {{11, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
       {},
       {}},
      {"walls up to the top",
       {{11, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
       {},
       {}},
      {"through mushrooms and black holes",
       {{11, 0, 0, 0, 0, 0, 0, 0},
        {8, 0, 0, 0, 0, 0, 0, 0},
        {74, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0}},
       {},
       {}},
      {"mushroom under a wall",
       {{8, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
       {},
       {{0, 0}}},
      {"no fruit over no fruit under a wall",
       {{0, 11, 0, 0, 0, 0, 0, 0},
        {0, 11, 0, 0, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0}},
       {{0, 1}, {1, 1}},
       {{0, 1}, {1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Def d = Board(c.board);
    EXPECT_EQ(StageTableCheck::UnreachableCells(d), c.unreachable);
    EXPECT_EQ(StageTableCheck::UnreachableCells(d, true), c.unreachableStrict);
  }
  // The fixed stage 61 keeps a mushroom in a pocket under a wall.
  EXPECT_TRUE(StageTableCheck::UnreachableCells(GameTable()[61]).empty());
  EXPECT_FALSE(StageTableCheck::UnreachableCells(GameTable()[61], true).empty());
}

TEST(StageCheckProgram, PassesOnTheGameTable) {
  auto [status, out] = RunStageCheck("");
  EXPECT_EQ(status, 0) << out;
}

TEST(StageCheckProgram, FixtureWithOneBrokenRuleFailsNamingIt) {
  auto [status, out] =
      RunStageCheck(std::string(BRIMVALE_TEST_DATA_DIR) + "/stages_missing_key.txt");
  EXPECT_EQ(status, 1);
  // Comparing the whole output also proves that no second rule is reported.
  EXPECT_EQ(out,
            "locks-and-keys: locks (61) and keys (62) must be equal in number: stage 91 has 2 "
            "locks and 1 keys\n");
}

TEST(StageCheckProgram, PrintsAStageBottomRowFirst) {
  auto [status, out] = RunStageCheck("--print 1");
  EXPECT_EQ(status, 0);
  // The nine play rows come first, then the two setting rows under their labels.
  EXPECT_EQ(out,
            "1 1 1 1 1 1 1 1\n"
            "1 0 0 0 0 0 0 1\n"
            "0 0 0 0 0 0 0 0\n"
            "0 0 1 0 0 1 0 0\n"
            "0 0 1 0 0 1 0 0\n"
            "0 0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0 0\n"
            "1 0 0 0 0 0 0 1\n"
            "1 1 1 1 1 1 1 1\n"
            "info 3 -1 10000 10000 53 0 0 5\n"
            "extra 100 0 0 0 0 0 0 0\n");
  // Status 2 answers wrong arguments, here a stage out of range and a missing number; a table file
  // that does not exist gives 1, the same as a broken rule.
  EXPECT_EQ(RunStageCheck("--print 301").first, 2);
  EXPECT_EQ(RunStageCheck("--print").first, 2);
  EXPECT_EQ(RunStageCheck("/nonexistent/stages.txt").first, 1);
}

}  // namespace
