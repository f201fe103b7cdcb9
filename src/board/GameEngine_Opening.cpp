#include <algorithm>
#include <utility>
#include <vector>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "stages/StageManager.h"

// The opening board. The build draws no line, but the first board goes on
// settling after it: the cells without fruit fill from above, the first
// births land, a fixed layout meets the stage's obstacles, a board without
// a move is reshuffled. Until the player first acts, a line that forms so is
// broken instead of scored.

namespace {

int WindowTop(const GameEngine& e) {
  return e._currentWindowStartRow + GameEngine::CURRENT_WINDOW_HEIGHT - 1;
}

// Run lengths through (x, y) for a piece of kind t, the cell counting 1:
// vertically within the window, horizontally across the board.
int LongestRun(const GameEngine& e, int x, int y, int t) {
  const int bottom = e._currentWindowStartRow, top = WindowTop(e);
  int v = 1, h = 1;
  for (int i = x - 1; i >= bottom && e.IsCubeOfType(i, y, t); --i) ++v;
  for (int i = x + 1; i <= top && e.IsCubeOfType(i, y, t); ++i) ++v;
  for (int j = y - 1; j >= 0 && e.IsCubeOfType(x, j, t); --j) ++h;
  for (int j = y + 1; j < e.colum && e.IsCubeOfType(x, j, t); ++j) ++h;
  return std::max(v, h);
}

// A piece whose kind may change without changing the stage: a plain kind,
// no power, no egg, not trapped.
GameCube* Rekindable(const GameEngine& e, int x, int y) {
  if (!e.OnBoard(x, y)) return nullptr;
  GameCube* c = e.cubesScriptReflection.At(x, y).get();
  if (c == nullptr || c->_moving || c->IsPowerCube() || c->IsPowerSuperBomb() || c->IsEggCube() ||
      c->Trapped())
    return nullptr;
  const int t = e._data.Get(x, y);
  return t >= GameEngine::GAME_CUBE_TYPE1 && t <= GameEngine::GAME_CUBE_TYPE6 ? c : nullptr;
}

// Gives the piece at (x, y) the first kind, from a start set by the cell,
// that makes no line there; false when every kind would.
bool Rekind(GameEngine& e, int x, int y, GameCube* c) {
  const int kinds = std::clamp(e._cubeTypeCount, 1, 6);
  const StageManager* stages = StageManager::GetInstance();
  const bool eggKind = stages != nullptr && (stages->StageMode() == StageManager::STAGE_MODE_EGG ||
                                             stages->IsGatherEgg());
  const int was = e._data.Get(x, y);
  for (int i = 0; i < kinds; ++i) {
    const int k = 1 + (x * 5 + y * 3 + i) % kinds;
    if (k == was || (eggKind && k == 4)) continue;
    if (LongestRun(e, x, y, k) >= 3) continue;
    c->SetCubeType(k, false);
    e.NotifyCubeTypeChanged(x, y, k, c);
    return true;
  }
  return false;
}

}  // namespace

bool GameEngine::BreakOpeningLine(int xCo, int yCo) {
  if (!_openingSettle || !OnBoard(xCo, yCo)) return false;
  const int t = _data.Get(xCo, yCo);
  // The cell counts as the line's origin whatever holds it, as in the scan.
  auto broken = [&] { return _data.Get(xCo, yCo) != t || LongestRun(*this, xCo, yCo, t) < 3; };
  if (t <= 0 || broken()) return false;
  // The cell itself first, then the pieces of its runs, nearest first.
  std::vector<std::pair<int, int>> cells{{xCo, yCo}};
  for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    for (int x = xCo + dx, y = yCo + dy; OnBoard(x, y) && IsCubeOfType(x, y, t); x += dx, y += dy)
      cells.emplace_back(x, y);
  }
  for (const auto& [x, y] : cells) {
    GameCube* c = Rekindable(*this, x, y);
    if (c != nullptr && Rekind(*this, x, y, c) && broken()) return true;
  }
  // Nothing could change: the line stands and is scored as usual.
  return broken();
}

void GameEngine::BreakOpeningLines() {
  if (!_openingSettle) return;
  const int top = std::min(row - 1, WindowTop(*this));
  for (int x = _currentWindowStartRow; x <= top; ++x)
    for (int y = 0; y < colum; ++y) BreakOpeningLine(x, y);
}

void GameEngine::EndOpeningWhenSettled() {
  if (!_openingSettle || !gameInitFinished || _gameState == GAME_STATE_INIT) return;
  if (_viewWindowSlipping || _gameReinitFlaging || _pendingCheckIfCanSwitch) return;
  if (HaveMovingCubes() || HaveDestroyingCube()) return;
  // A still board without a move will be reshuffled: that belongs to the
  // opening too, so it ends only when a move is there to make.
  if (CheckIfCanSwitch()) _openingSettle = false;
}
