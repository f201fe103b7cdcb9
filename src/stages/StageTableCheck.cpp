/*
 * Tests a whole stage table against fixed design rules and returns one problem per broken rule, so
 * an empty result means it passed. Check first lists the stages that are present; the later
 * per-stage blocks walk that list, gather their own offenders and report under their own rule
 * names. UnreachableCells works on one stage and feeds the last block, and GivenStages supplies
 * the cells for the exact comparison. Boards are stored bottom row first, with the info and extra
 * rows as the last two.
 */
#include "stages/StageTableCheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "stages/StageManager.h"

namespace {

using Def = StageData::Definition;

// Lays the rows end to end in one flat list and keeps only their count, so a row of the wrong
// width would shift each one after it.
Def Make(const std::vector<std::vector<int>>& rows) {
  Def d;
  d.rows = static_cast<int>(rows.size());
  for (const auto& r : rows) d.cells.insert(d.cells.end(), r.begin(), r.end());
  return d;
}

// A cell starts with a piece unless its code is a wall block or marks a cell without fruit;
// UnreachableCells takes such pieces as the source of what falls.
bool GetsPieceAtBuild(int code) {
  return !StageManager::IsBlockWallCode(code) && !StageManager::IsNoFruitCode(code);
}

// Codes 65 to 70 are the gap between the two ranges, and anything below 0 or above 82 is unknown
// too.
bool KnownCode(int code) { return (code >= 0 && code <= 64) || (code >= 71 && code <= 82); }

// Collects the stages that break one rule into a single message.
class Offenders {
 public:
  void Add(int stage, const std::string& what = {}) {
    // Only the first 8 are written out but the count goes on, so 11 offenders end in "and 3 more".
    if (count_++ < 8) {
      if (!text_.empty()) text_ += "; ";
      text_ += "stage " + std::to_string(stage) + (what.empty() ? "" : " " + what);
    }
  }
  bool Any() const { return count_ > 0; }
  std::string Text() const {
    return text_ + (count_ > 8 ? "; and " + std::to_string(count_ - 8) + " more" : "");
  }

 private:
  int count_ = 0;
  std::string text_;
};

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
  return s;
}

}  // namespace

const std::vector<std::pair<int, Def>>& StageTableCheck::GivenStages() {
  static const std::vector<std::pair<int, Def>> given = {
      {1, Make({{1, 1, 1, 1, 1, 1, 1, 1},
                {1, 0, 0, 0, 0, 0, 0, 1},
                {0, 0, 0, 0, 0, 0, 0, 0},
                {0, 0, 1, 0, 0, 1, 0, 0},
                {0, 0, 1, 0, 0, 1, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0},
                {1, 0, 0, 0, 0, 0, 0, 1},
                {1, 1, 1, 1, 1, 1, 1, 1},
                {3, -1, 10000, 10000, 53, 0, 0, 5},
                {100, 0, 0, 0, 0, 0, 0, 0}})},
      {61, Make({{1, 11, 0, 1, 0, 0, 8, 1},
                 {0, 8, 0, 58, 0, 4, 1, 0},
                 {0, 8, 0, 0, 0, 0, 8, 0},
                 {0, 19, 0, 0, 0, 0, 8, 0},
                 {0, 0, 0, 0, 0, 0, 1, 1},
                 {0, 0, 0, 0, 0, 0, 0, 1},
                 {0, 0, 0, 0, 0, 0, 0, 0},
                 {0, 1, 0, 0, 0, 0, 0, 0},
                 {1, 1, 0, 0, 0, 1, 1, 0},
                 {3, 14, 12000, 40000, 53, 60, 18, 6},
                 {1, 1, 0, 0, 0, 0, 0, 3}})},
      {101, Make({{54, 11, 11, 11, 11, 11, 11, 54},
                  {0, 74, 8, 19, 19, 8, 74, 0},
                  {4, 8, 73, 5, 5, 73, 19, 0},
                  {0, 0, 0, 0, 0, 0, 0, 0},
                  {0, 0, 0, 0, 0, 0, 0, 0},
                  {0, 0, 0, 58, 0, 0, 0, 0},
                  {0, 0, 0, 0, 1, 0, 0, 3},
                  {4, 0, 0, 1, 0, 0, 0, 19},
                  {4, 0, 0, 0, 0, 0, 19, 19},
                  {3, 14, 12000, 40000, 53, 60, 18, 6},
                  {1, 1, 0, 0, 0, 0, 0, 7}})},
  };
  return given;
}

// Looks up the column from each playable cell that starts empty. With no wall above, or with walls
// all the way from the first one to the top, the cell passes; a wall with anything else above it
// leaves only the cells below that wall as a source.
std::vector<std::pair<int, int>> StageTableCheck::UnreachableCells(const Def& def, bool mushrooms) {
  std::vector<std::pair<int, int>> out;
  int rows = def.BoardRows();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < StageData::COLUMNS; ++c) {
      int code = def.At(r, c);
      bool noFruit = code == 11 || (code >= 22 && code <= 25);
      if (!StageData::IsPlayableCode(code) || GetsPieceAtBuild(code) || !(noFruit || mushrooms))
        continue;
      // Pieces only fall straight down; walls never go. Above the first wall
      // over the cell nothing can come through, unless the walls run to the
      // top, in which case new pieces are born just below them.
      bool reached = false;
      // Rows count upward from the bottom, so r + 1 is the cell directly above. Cells that are
      // neither wall nor source are passed over.
      int i = r + 1;
      for (; i < rows && def.At(i, c) != StageData::BACKGROUND_WALL; ++i) {
        if (GetsPieceAtBuild(def.At(i, c))) {
          reached = true;
          break;
        }
      }
      if (!reached) {
        bool capped = true;
        // If the scan ran out of rows, i equals rows, this loop does nothing and capped stays
        // true: the column is open to the top. With 11, wall, wall above the cell it is also true;
        // with 11, wall, 0 the 0 makes it false.
        for (int j = i; j < rows; ++j)
          capped = capped && def.At(j, c) == StageData::BACKGROUND_WALL;
        reached = capped;
      }
      if (!reached) out.emplace_back(r, c);
    }
  }
  return out;
}

std::string StageTableCheck::PrintStage(const Def& def) {
  std::ostringstream out;
  for (int r = 0; r < def.rows; ++r) {
    // A stage of 11 rows gets "info" on row 9 and "extra" on row 10.
    if (r == def.rows - 2) out << "info ";
    if (r == def.rows - 1) out << "extra ";
    for (int c = 0; c < StageData::COLUMNS; ++c) out << (c ? " " : "") << def.At(r, c);
    out << '\n';
  }
  return out.str();
}

std::vector<StageTableCheck::Problem> StageTableCheck::Check(const StageData::Table& table) {
  std::vector<Problem> problems;
  auto report = [&](const std::string& rule, const std::string& message) {
    problems.push_back({rule, message});
  };

  std::vector<int> present;
  Offenders missing;
  for (int s = 1; s <= StageData::STAGE_COUNT; ++s) {
    // The table is indexed by stage number, so entry 0 is not looked at. A stage needs more than 2
    // rows because the last two are info and extra and hold no board.
    if (static_cast<std::size_t>(s) < table.size() && table[static_cast<std::size_t>(s)].rows > 2)
      present.push_back(s);
    else
      missing.Add(s);
  }
  if (missing.Any())
    report("stages", "every stage 1 to 300 must be defined: missing " + missing.Text());
  // Does no bounds check: pass a stage from present or test the table's size first.
  auto def = [&](int s) -> const Def& { return table[static_cast<std::size_t>(s)]; };

  // Row counts.
  {
    // Counts include the info and extra rows, so 11 means 9 board rows. The wanted numbers add up
    // to 300, one for each stage, so giving a stage another height means changing two of them.
    const std::map<int, int> want = {{11, 174}, {12, 9},  {13, 24}, {14, 38}, {15, 24},
                                     {16, 10},  {17, 12}, {18, 6},  {19, 2},  {22, 1}};
    std::map<int, int> got;
    for (int s : present) ++got[def(s).rows];
    std::string diff;
    for (const auto& [rows, n] : want)
      if (got[rows] != n)
        diff += " " + std::to_string(rows) + " rows in " + std::to_string(got[rows]) +
                " stages (want " + std::to_string(n) + ");";
    for (const auto& [rows, n] : got)
      if (!want.count(rows) && n > 0)
        diff += " " + std::to_string(rows) + " rows in " + std::to_string(n) + " stages (want 0);";
    Offenders tall;
    for (int s : {87, 299})
      if (s < static_cast<int>(table.size()) && def(s).rows != 19) tall.Add(s, "is not 19 rows");
    if (278 < table.size() && def(278).rows != 22) tall.Add(278, "is not 22 rows");
    if (!diff.empty() || tall.Any())
      report("row-counts",
             "row counts of the stages are off:" + diff + (tall.Any() ? " " + tall.Text() : ""));
  }

  // Mode, moves and scores.
  {
    struct Early {
      int moves, target, full, kinds;
    };
    // Entry s - 1 holds stage s, for stages 1 to 11: stage 3 wants 15 moves, target 25000, full
    // score 25000 and 5 kinds.
    const Early early[11] = {{-1, 10000, 10000, 5}, {-1, 15000, 15000, 5}, {15, 25000, 25000, 5},
                             {10, 10000, 30000, 6}, {10, 8000, 30000, 6},  {8, 8000, 24000, 6},
                             {18, 16000, 50000, 6}, {18, 16000, 50000, 6}, {24, 18000, 60000, 6},
                             {14, 16000, 54000, 6}, {18, 20000, 64000, 6}};
    Offenders mode, scores;
    for (int s : present) {
      const Def& d = def(s);
      if (d.Info(0) != 3) mode.Add(s, "has mode " + std::to_string(d.Info(0)));
      int wm = 14, wt = 12000, wf = 40000;
      if (s <= 11) wm = early[s - 1].moves, wt = early[s - 1].target, wf = early[s - 1].full;
      if (d.Info(1) != wm || d.Info(2) != wt || d.Info(3) != wf)
        scores.Add(s, "has moves/target/full " + std::to_string(d.Info(1)) + "/" +
                          std::to_string(d.Info(2)) + "/" + std::to_string(d.Info(3)));
    }
    if (mode.Any()) report("mode", "every stage must be a gather stage (mode 3): " + mode.Text());
    if (scores.Any())
      report("moves-and-scores", "moves, target score or full score off: " + scores.Text());

    Offenders kinds;
    int fives = 0;
    for (int s : present) {
      int k = def(s).Info(7);
      if (k == 5) ++fives;
      bool ok = s <= 11 ? k == early[s - 1].kinds : s <= 150 ? k == 6 : (k == 5 || k == 6);
      if (!ok) kinds.Add(s, "has " + std::to_string(k));
    }
    // The total of 82 only makes sense with all stages there, so a missing stage turns that test
    // off. Stages 1 to 3 give three of the 82, leaving 79 for stages 151 to 300.
    if (kinds.Any() || (missing.Any() ? false : fives != 82))
      report("fruit-kinds",
             "fruit kinds must be 5 in stages 1-3, 6 in 4-150, 5 or 6 later, 5 in 82 "
             "stages in all (" +
                 std::to_string(fives) + " now)" + (kinds.Any() ? ": " + kinds.Text() : ""));
  }

  // Gather slots.
  {
    Offenders slot1, slot3, slot2;
    std::map<int, int> kinds2;
    int off = 0;
    std::map<int, std::vector<int>> onStages;  // kind -> stages where slot 2 is on
    // Slot 1 has its kind in info column 4 and its target in extra column 0; slot 2 uses columns 5
    // and 1. A target of 0 or less turns slot 2 off.
    for (int s : present) {
      const Def& d = def(s);
      if (d.Info(4) != 53 || d.Extra(0) != (s == 1 ? 100 : 1)) slot1.Add(s);
      if (d.Extra(2) != 0) slot3.Add(s);
      // Counted before the on/off test, so kinds2 also covers stages whose slot 2 is off: kind 60
      // is wanted in 164 stages but switched on in only 99.
      ++kinds2[d.Info(5)];
      if (d.Extra(1) <= 0) {
        ++off;
        continue;
      }
      int kind = d.Info(5), t = d.Extra(1);
      onStages[kind].push_back(s);
      // Each kind has its own stage and target range, and these overlap: stage 230 with target 6
      // passes as kind 60 or 33, but not as 52, which starts at stage 251.
      bool ok = (kind == 60 && s >= 61 && s <= 242 && t >= 1 && t <= 7) ||
                (kind == 33 && s >= 201 && s <= 299 && t >= 6 && t <= 22) ||
                (kind == 52 && s >= 251 && s <= 300 && t >= 12 && t <= 80);
      if (!ok) slot2.Add(s, "kind " + std::to_string(kind) + " target " + std::to_string(t));
    }
    if (slot1.Any())
      report(
          "gather-slot-1",
          "slot 1 must gather golden cells (53) with target 1 (100 in stage 1): " + slot1.Text());
    if (slot3.Any())
      report("gather-slot-3", "slot 3 must be off (extra column 2 = 0): " + slot3.Text());
    const std::map<int, int> wantKinds = {{60, 164}, {18, 49}, {33, 46}, {52, 30},
                                          {8, 3},    {10, 1},  {0, 7}};
    std::string diff;
    for (const auto& [k, n] : wantKinds)
      if (kinds2[k] != n)
        diff += " kind " + std::to_string(k) + " in " + std::to_string(kinds2[k]) + " (want " +
                std::to_string(n) + ");";
    for (const auto& [k, n] : kinds2)
      if (!wantKinds.count(k) && n)
        diff += " kind " + std::to_string(k) + " in " + std::to_string(n) + ";";
    if (!diff.empty()) report("slot-2-kinds", "slot 2 kinds (info column 5) are off:" + diff);
    Offenders early;
    // Stricter than the off test above: a negative target counts as off there but is reported
    // here.
    for (int s : present)
      if (s <= 60 && def(s).Extra(1) != 0) early.Add(s);
    int on60 = static_cast<int>(onStages[60].size()), on33 = static_cast<int>(onStages[33].size()),
        on52 = static_cast<int>(onStages[52].size());
    // The 125 stages off and the 99, 46 and 30 on make 300, so switching one stage on or to
    // another of these kinds upsets two of the numbers.
    if (slot2.Any() || early.Any() || off != 125 || on60 != 99 || on33 != 46 || on52 != 30)
      report(
          "slot-2-targets",
          "slot 2 must be off in 125 stages (1-60 among them) and on for cases in 99 stages of "
          "61-242 (target 1-7), eggs in 46 of 201-299 (6-22), pigs in 30 of 251-300 (12-80); now "
          "off " +
              std::to_string(off) + ", cases " + std::to_string(on60) + ", eggs " +
              std::to_string(on33) + ", pigs " + std::to_string(on52) +
              (slot2.Any() ? "; " + slot2.Text() : "") +
              (early.Any() ? "; on before 61: " + early.Text() : ""));
    Offenders empty;
    for (int s : onStages[60]) {
      // Codes 55 to 59 are counted on board rows only; the info and extra rows could hold such
      // numbers without being cells.
      int cases = 0;
      for (int r = 0; r < def(s).BoardRows(); ++r)
        for (int c = 0; c < 8; ++c) cases += def(s).At(r, c) >= 55 && def(s).At(r, c) <= 59;
      if (cases == 0) empty.Add(s);
    }
    if (empty.Any())
      report("case-slot-has-cases",
             "a stage gathering cases needs a case on its board: " + empty.Text());
  }

  // Case targets and cases on the board.
  {
    Offenders bad;
    int threes = 0, withCases = 0;
    for (int s : present) {
      const Def& d = def(s);
      int t = d.Extra(7);
      // Stages up to 60 must have 0, so a stray 3 there is reported as bad and does not disturb
      // the total of 139.
      if (s > 60 && t == 3) ++threes;
      if (s <= 60 ? t != 0 : (t < 1 || t > 9)) bad.Add(s, "has " + std::to_string(t));
      bool cases = false;
      for (int r = 0; r < d.BoardRows(); ++r)
        for (int c = 0; c < 8; ++c) cases = cases || (d.At(r, c) >= 55 && d.At(r, c) <= 59);
      withCases += cases;
    }
    if (bad.Any() || (!missing.Any() && threes != 139))
      report("case-target",
             "case target (extra column 7) must be 0 in stages 1-60, 1-9 later and 3 "
             "in 139 of them (" +
                 std::to_string(threes) + " now)" + (bad.Any() ? ": " + bad.Text() : ""));
    if (!missing.Any() && withCases != 141)
      report("stages-with-cases",
             "141 stages must have cases on the board, " + std::to_string(withCases) + " do");
  }

  // Codes that occur and where each first occurs; locks and keys.
  {
    // Lists only the codes whose first stage is fixed: of 71 to 80, just 73, 74 and 80 are.
    const std::map<int, int> firstWant = {
        {0, 1},   {1, 1},   {3, 11},   {8, 21},   {11, 22},  {4, 31},  {19, 41},
        {54, 51}, {58, 61}, {55, 62},  {57, 62},  {56, 63},  {59, 64}, {5, 71},
        {61, 91}, {62, 91}, {73, 101}, {74, 101}, {45, 117}, {6, 124}, {80, 151}};
    // Narrower than KnownCode: a 20 on a board is known but breaks the codes rule, while a 65
    // breaks both.
    std::set<int> allowed = {0, 1, 3, 4, 5, 6, 8, 11, 19, 45, 54, 55, 56, 57, 58, 59, 61, 62};
    for (int c = 71; c <= 80; ++c) allowed.insert(c);
    std::map<int, int> first;
    Offenders locks, unknown;
    for (int s : present) {
      const Def& d = def(s);
      int lock = 0, key = 0;
      std::set<int> bad;
      for (int r = 0; r < d.BoardRows(); ++r) {
        for (int c = 0; c < 8; ++c) {
          int v = d.At(r, c);
          // present rises in stage order, so the first sighting is the lowest stage.
          if (!first.count(v)) first[v] = s;
          lock += v == 61;
          key += v == 62;
          if (!KnownCode(v)) bad.insert(v);
        }
      }
      if (lock != key)
        locks.Add(s, "has " + std::to_string(lock) + " locks and " + std::to_string(key) + " keys");
      if (!bad.empty()) unknown.Add(s, "has " + Join(std::vector<int>(bad.begin(), bad.end())));
    }
    if (unknown.Any())
      report("known-codes", "cells must hold a known cell code: " + unknown.Text());
    std::vector<int> extra, absent;
    for (const auto& [code, s] : first)
      if (!allowed.count(code)) extra.push_back(code);
    for (int code : allowed)
      if (!first.count(code)) absent.push_back(code);
    if (!extra.empty() || !absent.empty())
      report("codes",
             "the board codes must be exactly 0 1 3 4 5 6 8 11 19 45 54 55-59 61 62 71-80:" +
                 (extra.empty() ? std::string() : " not allowed " + Join(extra) + ";") +
                 (absent.empty() ? std::string() : " never used " + Join(absent) + ";"));
    std::string late;
    for (const auto& [code, s] : firstWant) {
      auto it = first.find(code);
      // A code that never occurs is already reported as absent, so it is passed over here.
      if (it != first.end() && it->second != s)
        late += " code " + std::to_string(code) + " first in stage " + std::to_string(it->second) +
                " (want " + std::to_string(s) + ");";
    }
    if (!late.empty()) report("first-stage", "codes must first occur in their stage:" + late);
    if (locks.Any())
      report("locks-and-keys", "locks (61) and keys (62) must be equal in number: " + locks.Text());
  }

  // The given stages, cell for cell.
  {
    Offenders off;
    for (const auto& [s, want] : GivenStages()) {
      // The size test must come first, since def would read past the end of a short table. The
      // cell comparison takes in the info and extra rows too.
      if (static_cast<std::size_t>(s) >= table.size() || def(s).rows != want.rows ||
          def(s).cells != want.cells)
        off.Add(s);
    }
    if (off.Any())
      report("given-stages", "stages 1, 61 and 101 must match their fixed cells: " + off.Text());
  }

  // Buildable and winnable.
  {
    Offenders kinds, reach;
    for (int s : present) {
      const Def& d = def(s);
      // Wider than the fruit-kinds rule: 4 kinds breaks that one but passes here.
      if (d.Info(7) < 3 || d.Info(7) > 7) kinds.Add(s, "has " + std::to_string(d.Info(7)));
      // The mushrooms argument stays at its default of false, so a mushroom cell cut off from
      // pieces is not reported.
      auto cells = UnreachableCells(d);
      if (!cells.empty()) {
        std::string where;
        for (const auto& [r, c] : cells)
          where += " (" + std::to_string(r) + "," + std::to_string(c) + ")";
        reach.Add(s, "at" + where);
      }
    }
    if (kinds.Any()) report("min-fruit-kinds", "a board needs 3 to 7 fruit kinds: " + kinds.Text());
    if (reach.Any())
      report("reachable",
             "every cell that must turn gold needs a piece, at the start or falling "
             "from above: " +
                 reach.Text());
  }
  return problems;
}
