#pragma once

#include <string>
#include <utility>
#include <vector>

#include "stages/StageData.h"

// The rules every stage table must keep: the counts and values the game's
// design fixes, and what makes each stage buildable and winnable by the
// board engine.
class StageTableCheck {
 public:
  struct Problem {
    std::string rule;     // short name of the broken rule
    std::string message;  // one line saying what is wrong and where
  };

  // Every broken rule of the table, one entry per rule.
  static std::vector<Problem> Check(const StageData::Table& table);

  // Cells (row, column) that must turn gold but that no piece can ever
  // reach: nothing there when the board is built (a cell without fruit), and
  // no fruit above it in its column that could fall in, nor a birth cell
  // open to it. A pocket under a wall may stay empty once cleared. With
  // mushrooms set, mushroom cells are held to the same test, since a broken
  // mushroom leaves an empty cell that only a falling piece can gild.
  static std::vector<std::pair<int, int>> UnreachableCells(const StageData::Definition& def,
                                                           bool mushrooms = false);

  // Stages 1, 61 and 101, whose every cell is fixed.
  static const std::vector<std::pair<int, StageData::Definition>>& GivenStages();

  // Board rows bottom row first, then "info ..." and "extra ...".
  static std::string PrintStage(const StageData::Definition& def);
};
