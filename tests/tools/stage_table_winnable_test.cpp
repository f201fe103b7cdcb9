// What the committed table must hold for its stages to be winnable at all,
// beyond the design rules stagecheck keeps: these were found by playing
// every stage with the bot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/GameCube.h"
#include "stages/StageData.h"

namespace {

const StageData::Table& GameTable() {
  static const StageData::Table table = [] {
    std::vector<std::string> errors;
    StageData::Table t = StageData::LoadTable(StageData::TablePath(), errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return t;
  }();
  return table;
}

bool IsCase(int code) { return code >= 55 && code <= 59; }

// The fruit kind a case of `code` takes, 0 for none.
int KindForCase(int code) {
  for (int kind = 1; kind <= 7; ++kind)
    if (GameCube::CaseTypeForKind(kind) == code) return kind;
  return 0;
}

// A case takes jewels of one kind only: on a board that never draws that
// kind it stays empty, and a stage that must fill it can never be won.
TEST(StageTableWinnable, EveryCaseTakesAKindItsBoardDraws) {
  const StageData::Table& table = GameTable();
  for (std::size_t s = 1; s < table.size(); ++s) {
    const StageData::Definition& d = table[s];
    if (d.rows == 0) continue;
    const int kinds = d.Info(7);
    for (int r = 0; r < d.BoardRows(); ++r)
      for (int c = 0; c < StageData::COLUMNS; ++c) {
        const int code = d.At(r, c);
        if (!IsCase(code)) continue;
        const int kind = KindForCase(code);
        EXPECT_TRUE(kind >= 1 && kind <= kinds)
            << "stage " << s << " row " << r << " column " << c << ": case " << code
            << " takes kind " << kind << ", the board draws kinds 1-" << kinds;
      }
  }
}

// A lock holds the fall in its column and a mine takes a cell for good;
// next to cases that must fill, either starves them of jewels.
TEST(StageTableWinnable, StagesThatFillCasesHaveNoLocksOrMines) {
  const StageData::Table& table = GameTable();
  for (std::size_t s = 1; s < table.size(); ++s) {
    const StageData::Definition& d = table[s];
    if (d.rows == 0) continue;
    const bool fillCases = d.Info(5) == 60 && d.Extra(1) > 0;
    if (!fillCases) continue;
    for (int r = 0; r < d.BoardRows(); ++r)
      for (int c = 0; c < StageData::COLUMNS; ++c) {
        const int code = d.At(r, c);
        EXPECT_FALSE(code == 61 || (code >= 80 && code <= 82))
            << "stage " << s << " row " << r << " column " << c << " holds " << code
            << " on a stage that must fill its cases";
      }
  }
}

}  // namespace
