#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "player/SkillManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/windows/MessageWindow.h"

// Lines of three or more along a column or a row, their destruction and the
// score factor they raise.

namespace {

int WindowTop(const GameEngine& e) {
  return e._currentWindowStartRow + GameEngine::CURRENT_WINDOW_HEIGHT - 1;
}

bool InWindow(const GameEngine& e, int x) {
  return x >= e._currentWindowStartRow && x <= WindowTop(e);
}

// A run through a swap test: the skills and the banner hear of it.
void NoteSwapLine(const GameEngine& e, int type) {
  if (!e._switching) return;
  if (SkillManager* skills = SkillManager::GetInstance()) skills->AddTypeEx(type);
  if (MessageWindow* window = MessageWindow::GetInstance()) window->CloseTrainingBanner();
  if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->UpdateMoves();
}

// The piece standing in the cell; the mirror usually names it, which spares
// a component lookup per cell of a scan.
GameCube* StandingPiece(const GameEngine& e, int x, int y) {
  const platform::GameObject* object = e._cubeData.At(x, y).get();
  if (object == nullptr) return nullptr;
  GameCube* mirror = e.cubesScriptReflection.At(x, y).get();
  if (mirror != nullptr && mirror->gameObject() == object) return mirror;
  return object->GetComponent<GameCube>();
}

// A trapped fruit in a destroyed run draws the credits of this move.
void MarkTrapped(GameEngine& e, int x, int y) {
  if (e.IsTrappedCube(x, y)) e.StoreTrappedTargetsEx(x, y);
}

}  // namespace

bool GameEngine::IsCubeOfType(int xCo, int yCo, int type) const {
  if (!OnBoard(xCo, yCo)) return false;
  // The kind first: most cells asked about in a run's scan end it, and the
  // kind is read without reaching the piece.
  if (_data.Get(xCo, yCo) != type) return false;
  if (cubesTypeReflection.Get(xCo, yCo) <= 0) return false;
  const GameCube* c = cubesScriptReflection.At(xCo, yCo).get();
  if (c == nullptr) return false;
  return !(c->_moving || c->IsChainLock() || c->IsPowerSuperBomb());
}

bool GameEngine::KindsMayLine(int xCo, int yCo, int type, int overX, int overY,
                              int overKind) const {
  // A run's every cell holds the kind (IsCubeOfType asks it first), so two
  // like cells in a row beside this one are needed along one of the lines.
  const int bottom = _currentWindowStartRow, top = WindowTop(*this);
  auto kind = [&](int x, int y) { return x == overX && y == overY ? overKind : _data.Get(x, y); };
  auto down = [&](int x) {
    return x >= bottom && x <= top && OnBoard(x, yCo) && kind(x, yCo) == type;
  };
  auto across = [&](int y) {
    return y >= 0 && y < colum && OnBoard(xCo, y) && kind(xCo, y) == type;
  };
  return (down(xCo - 1) && (down(xCo - 2) || down(xCo + 1))) || (down(xCo + 1) && down(xCo + 2)) ||
         (across(yCo - 1) && (across(yCo - 2) || across(yCo + 1))) ||
         (across(yCo + 1) && across(yCo + 2));
}

bool GameEngine::CheckDisappear(int xCo, int yCo) {
  if (!OnBoard(xCo, yCo) || !InWindow(*this, xCo)) return false;
  // Most cells are in no run: the kinds tell it before the piece is reached.
  {
    const int kind = _data.Get(xCo, yCo);
    if (kind <= 0 || !KindsMayLine(xCo, yCo, kind)) return false;
  }
  GameCube* origin = StandingPiece(*this, xCo, yCo);
  if (origin == nullptr || origin->IsPowerSuperBomb()) return false;
  const int t = _data.Get(xCo, yCo);
  if (!((t >= GAME_CUBE_TYPE1 && t <= GAME_CUBE_TYPE6) || origin->IsEggCube())) return false;
  // An egg still held by a cell whose kind was cleared (its column waits to
  // fall under a blocker) names no kind: matched on 0, it would take every
  // emptied cell of the column for one line.
  if (t <= 0) return false;

  const int bottom = _currentWindowStartRow, top = WindowTop(*this);
  int down = 0, up = 0;
  for (int i = xCo - 1; i >= bottom && IsCubeOfType(i, yCo, t); --i) ++down;
  for (int i = xCo + 1; i <= top && IsCubeOfType(i, yCo, t); ++i) ++up;
  int left = 0, right = 0;
  for (int j = yCo - 1; j >= 0 && IsCubeOfType(xCo, j, t); --j) ++left;
  for (int j = yCo + 1; j < colum && IsCubeOfType(xCo, j, t); ++j) ++right;
  const int v = 1 + down + up, h = 1 + left + right;
  if ((v >= 3 || h >= 3) && _openingSettle && BreakOpeningLine(xCo, yCo)) return false;

  if (v >= 3) {
    _lastEggScript = origin;
    NoteSwapLine(*this, t);
    scoreFactor += v;
    int delay = 0;
    for (int i = xCo + up; i > xCo; --i) {
      MarkTrapped(*this, i, yCo);
      DestroyCube(i, yCo, delay++);
    }
    MarkTrapped(*this, xCo, yCo);
    DestroyCube(xCo, yCo, delay++);
    // The walk down is not bounded by the window (only DestroyCube is): a
    // trapped fruit below it still takes part in the move.
    for (int i = xCo - 1; i >= 0 && IsCubeOfType(i, yCo, t); --i) {
      MarkTrapped(*this, i, yCo);
      DestroyCube(i, yCo, delay++);
    }
  }
  if (h >= 3) {
    _lastEggScript = origin;
    NoteSwapLine(*this, t);
    scoreFactor += h;
    MarkTrapped(*this, xCo, yCo);
    DestroyCube(xCo, yCo, 0);
    for (int j = yCo - 1; j >= 0 && IsCubeOfType(xCo, j, t); --j) {
      MarkTrapped(*this, xCo, j);
      DestroyCube(xCo, j, 0);
    }
    for (int j = yCo + 1; j < colum && IsCubeOfType(xCo, j, t); ++j) {
      MarkTrapped(*this, xCo, j);
      DestroyCube(xCo, j, 0);
    }
  }
  return v >= 3 || h >= 3;
}

void GameEngine::DestroyCube(int xCo, int yCo, int delayFrames) {
  if (!OnBoard(xCo, yCo) || !InWindow(*this, xCo)) return;
  GameCube* cube = StandingPiece(*this, xCo, yCo);
  if (cube == nullptr) {
    // An empty blank cell that a strike reaches turns golden all the same.
    if (StageManager::GetInstance()->BackgroundBlockBlank(xCo, yCo)) SetBackgroundGolden(xCo, yCo);
    return;
  }
  if (!cube->IsPowerCube()) cube->_fruitScore = 100 + 10 * scoreFactor;
  if (cube->_case || (cube->_type >= 80 && cube->_type <= 82)) return;
  cube->DestroyMe(delayFrames);
}

bool GameEngine::CheckDisappearAll() {
  bool found = false;
  const int top = WindowTop(*this);
  for (int x = _currentWindowStartRow; x <= top && x < row; ++x) {
    for (int y = 0; y < colum; ++y) {
      const int kind = _data.Get(x, y);
      if (kind <= 0 || !KindsMayLine(x, y, kind)) continue;
      if (ISDestroying(x, y)) continue;
      if (CheckDisappear(x, y)) found = true;
    }
  }
  return found;
}

bool GameEngine::ISDestroying(int xCo, int yCo) const {
  if (!OnBoard(xCo, yCo)) return false;
  if (cubesTypeReflection.Get(xCo, yCo) <= 0) return false;
  const GameCube* c = cubesScriptReflection.At(xCo, yCo).get();
  if (c == nullptr) return false;
  if (c->_pendingDestroy) return true;
  return _data.Get(xCo, yCo) == GAME_CUBE_DESTROYING;
}
