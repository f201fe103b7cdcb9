/*
 * Answers what a board cell holds by testing its code against fixed sets. Each read checks OnBoard
 * before it touches the cell, so callers may probe past the edge and get false, or -2 for the raw
 * code. The sets overlap: 8 and 19 are both wall codes and mushrooms.
 */
#include "stages/StageManager.h"

int StageManager::GetBackgroundBlockType(int x, int y) const {
  return OnBoard(x, y) ? Cell(x, y) : -2;
}

bool StageManager::BackgroundWallSingle(int x, int y) const {
  if (!OnBoard(x, y)) return false;
  int v = Cell(x, y);
  return v == 1 || v == 9 || (v >= 71 && v <= 79) || v == 80;
}

// Needs only a code and no board, so StageTableCheck can use it on raw table data; a code added
// here changes its results too.
bool StageManager::IsBlockWallCode(int code) {
  switch (code) {
    case 1:
    case 8:
    case 9:
    case 19:
    case 20:
    case 34:
    case 35:
    case 36:
    case 38:
    case 39:
    case 40:
    case 42:
    case 43:
    case 44:
      return true;
    default:
      return false;
  }
}

bool StageManager::BackgroundBlockWall(int x, int y) const {
  return OnBoard(x, y) && IsBlockWallCode(Cell(x, y));
}

bool StageManager::BackgroundBlockMushroomAll(int x, int y) const {
  if (!OnBoard(x, y)) return false;
  int v = Cell(x, y);
  return v == 8 || v == 19 || v == 20 || (v >= 34 && v <= 45);
}

bool StageManager::BackgroundBlockBlank(int x, int y) const {
  if (!OnBoard(x, y)) return false;
  int v = Cell(x, y);
  return v == 0 || v == 11 || v == 12;
}

bool StageManager::BackgroundBlackHoleAll(int x, int y) const {
  if (!OnBoard(x, y)) return false;
  int v = Cell(x, y);
  return v == 63 || (v >= 71 && v <= 79);
}

void StageManager::SetBackgroundGold(int x, int y) {
  if (!OnBoard(x, y)) return;
  // The code stored in the cell and the type counted as gathered are two different constants.
  Set(x, y, StageData::BACKGROUND_GOLD);
  AddGatherType(StageData::BACKGROUND_GOLDEN);
}
