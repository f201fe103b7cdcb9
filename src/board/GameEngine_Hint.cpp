/*
 * Looks for a swap in the visible window that would make a line, keeps it as the hint, and gives
 * the pieces new types for a reshuffle. CheckIfCanSwitch walks the cells and tries the four
 * neighbours, writing the partner's type into _data for a moment so that MakesLine counts runs on
 * the board as it would be after the swap. A hit goes into hintX, hintY and hintDirection, which
 * ShowHintEx and ShowHint read later, so a search must have succeeded before either is of use.
 * ReinitCubesTypes stands apart: it redraws types in place and leaves positions alone.
 */
#include <algorithm>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Random.h"
#include "stages/StageData.h"
#include "stages/StageManager.h"
#include "ui/game/GameHint.h"

// Is there still a swap that makes a line? The first one found is the hint;
// a board without one is reshuffled.

namespace {

// x is the row. The range is half open: the start row belongs to the window, start +
// CURRENT_WINDOW_HEIGHT does not.
bool InWindow(const GameEngine& e, int x) {
  return x >= e._currentWindowStartRow &&
         x < e._currentWindowStartRow + GameEngine::CURRENT_WINDOW_HEIGHT;
}

bool InMud(const GameCube& c) {
  return c._trapped && c._trappedType == GameCube::TRAPPED_TYPE_IN_MUD;
}

// A black hole never leaves its cell, whatever the piece's chain says.
bool Chained(const GameCube& c) { return c.IsChained() || c._blackHole; }

// Pieces that never leave their cell in a swap.
bool Fixed(const GameCube& c) {
  // Applies to both ends of a swap: CheckIfCanSwitch refuses a fixed piece as the one that starts
  // it, CheckIfCanWitchSingle refuses one that would have to give up its cell.
  return c.IsEnemyCube() || c.IsBugCube() || c.IsPigCube() || c.IsFlowerCube() ||
         c.IsDiamondCube() || Chained(c) || c.IsSpreadIce() || InMud(c);
}

// Run counts of type through (x, y), the cell itself counting 1.
bool MakesLine(const GameEngine& e, int x, int y, int type) {
  // Vertical runs stop at the window's edges, while horizontal runs may use the full width from 0
  // to colum - 1.
  const int bottom = e._currentWindowStartRow;
  const int top = bottom + GameEngine::CURRENT_WINDOW_HEIGHT - 1;
  if (!e.KindsMayLine(x, y, type)) return false;
  // The cell itself is not compared with type, so the answer holds before the piece has arrived.
  // One match on each side gives 1 + 1 + 1 = 3, which passes; two in a column and two in a row
  // stay at v = 2 and h = 2, which does not, as the counts are not added.
  int v = 1, h = 1;
  for (int i = x - 1; i >= bottom && e.IsCubeOfType(i, y, type); --i) ++v;
  for (int i = x + 1; i <= top && e.IsCubeOfType(i, y, type); ++i) ++v;
  for (int j = y - 1; j >= 0 && e.IsCubeOfType(x, j, type); --j) ++h;
  for (int j = y + 1; j < e.colum && e.IsCubeOfType(x, j, type); ++j) ++h;
  return v > 2 || h > 2;
}

}  // namespace

// Would type, moved into this cell, complete a line here? The piece standing there has to leave,
// so a Fixed one refuses; an empty cell passes on to the run count.
bool GameEngine::CheckIfCanWitchSingle(int xCo, int yCo, int type) const {
  if (!InWindow(*this, xCo) || yCo < 0 || yCo >= colum) return false;
  const GameCube* leaving = CubeAt(xCo, yCo);
  if (leaving != nullptr && Fixed(*leaving)) return false;
  if (type == 62) return false;
  return MakesLine(*this, xCo, yCo, type);
}

// The same question without regard to the piece in the cell: neither the Fixed test nor the
// refusal of type 62 applies, and the cube argument is not read.
bool GameEngine::CheckIfCanWitchSingleEx(int xCo, int yCo, int type, GameCube* /*cube*/) const {
  if (!InWindow(*this, xCo) || yCo < 0 || yCo >= colum) return false;
  return MakesLine(*this, xCo, yCo, type);
}

bool GameEngine::CanMovingCube(int xCo, int yCo) const {
  const GameCube* c = CubeAt(xCo, yCo);
  const StageManager* s = StageManager::GetInstance();
  return c != nullptr && c->_type > 0 && !c->_trapped && !s->BackgroundBlockChain(xCo, yCo) &&
         !s->BackgroundBlockDChain(xCo, yCo) && !s->BackgroundBlockTChain(xCo, yCo);
}

void GameEngine::StoreHint(int x, int y, int direction) {
  hintX = x;
  hintY = y;
  hintDirection = direction;
}

// False means that the window was searched and held no swap. True means a new hint or, while the
// board is busy or out of play, that no search was made and the old hint still stands.
bool GameEngine::CheckIfCanSwitch() {
  if (_splashTime || !gameInitFinished || _gameState == GAME_STATE_INIT || _viewWindowSlipping ||
      !_gamePlaying || destroyingCubesFlag || HaveMovingCubes())
    return true;
  const StageManager* s = StageManager::GetInstance();
  auto candidate = [&](int x, int y) {
    if (s->BackgroundBlockWall(x, y) || s->BackgroundBlockChain(x, y) ||
        s->BackgroundBlockBlankNoFruit(x, y) || s->BackgroundBlockDChain(x, y) ||
        s->BackgroundBlockWall2(x, y) || s->BackgroundBlockMushroomAll(x, y))
      return false;
    const GameCube* c = CubeAt(x, y);
    return c != nullptr && !Fixed(*c);
  };
  auto partner = [&](int px, int py, int b) {
    if (s->BackgroundBlockChain(px, py) || s->BackgroundBlockDChain(px, py) ||
        s->BackgroundBlockWall(px, py) || CubeAt(px, py) == nullptr)
      return false;
    return CheckIfCanWitchSingle(px, py, b);
  };
  // An empty cell to the left or right is enough for a hint by itself, with no line check. Rows
  // above and below are not tried this way.
  auto emptySide = [&](int px, int py) {
    return _data.Get(px, py) == 0 && !_cubeData.At(px, py) && !s->BackgroundBlockWall(px, py);
  };
  // Clamped to the board, so the loops stay on real rows when the window reaches past either end.
  const int bottom = std::max(_currentWindowStartRow, 0);
  const int top = std::min(_currentWindowStartRow + CURRENT_WINDOW_HEIGHT, row);
  // A swap with (px, py) can make a line only if the kinds allow one of
  // b there with the partner's kind here; an empty side takes the piece.
  auto mayPass = [&](int x, int y, int px, int py, int b) {
    return KindsMayLine(px, py, b, x, y, _data.Get(px, py));
  };
  auto mayPassOrEmpty = [&](int x, int y, int px, int py, int b) {
    return _data.Get(px, py) == 0 || mayPass(x, y, px, py, b);
  };
  for (int x = bottom; x < top; ++x) {
    for (int y = 0; y < colum; ++y) {
      const int b = _data.Get(x, y);
      // Most cells have no swap the kinds allow: skip their piece checks.
      if (!((x > bottom && mayPass(x, y, x - 1, y, b)) ||
            (x + 1 < row && mayPass(x, y, x + 1, y, b)) ||
            (y > 0 && mayPassOrEmpty(x, y, x, y - 1, b)) ||
            (y + 1 < colum && mayPassOrEmpty(x, y, x, y + 1, b))))
        continue;
      if (!candidate(x, y)) continue;
      // Try a partner: the candidate's cell takes the partner's type meanwhile.
      auto tryPartner = [&](int px, int py) {
        if (!mayPass(x, y, px, py, b)) return false;
        // Without this write the moving piece would be counted in its old cell too. In a row 1, 2,
        // 1 the piece at y = 2 moving to y = 1 makes h = 2; with its old cell still holding 1 the
        // count would be a false 3.
        _data.Set(x, y, _data.Get(px, py));
        const bool ok = partner(px, py, b);
        // Put back whatever the result, because the search must leave _data as it found it.
        _data.Set(x, y, b);
        return ok;
      };
      // The order of trial decides which hint wins: row below, row above, left, right. From the
      // window's last row x + 1 lies outside it, and CheckIfCanWitchSingle turns that down. 0
      // stands for no swap, so no HINT_DRECTION value may be 0.
      int found = 0;
      if (x > bottom && tryPartner(x - 1, y))
        found = HINT_DRECTION_DOWN;
      else if (x + 1 < row && tryPartner(x + 1, y))
        found = HINT_DRECTION_UP;
      else if (y > 0 && (tryPartner(x, y - 1) || emptySide(x, y - 1)))
        found = HINT_DRECTION_LEFT;
      else if (y + 1 < colum && (tryPartner(x, y + 1) || emptySide(x, y + 1)))
        found = HINT_DRECTION_RIGHT;
      if (found != 0) {
        StoreHint(x, y, found);
        return true;
      }
    }
  }
  return false;
}

namespace {

// Up is x + 1 and down is x - 1, since rows count upwards; a direction that is not left, up or
// down is taken as right. px and py are filled in even when the result is false.
bool HintPartner(const GameEngine& e, int& px, int& py) {
  px = e.hintX;
  py = e.hintY;
  switch (e.hintDirection) {
    case GameEngine::HINT_DRECTION_LEFT:
      --py;
      break;
    case GameEngine::HINT_DRECTION_UP:
      ++px;
      break;
    case GameEngine::HINT_DRECTION_DOWN:
      --px;
      break;
    default:
      ++py;
      break;
  }
  return e.OnBoard(px, py);
}

}  // namespace

// The board may have changed since the hint was stored, so both cells, the type and the piece are
// checked again before the piece is asked to play it.
bool GameEngine::ShowHintEx() {
  if (!OnBoard(hintX, hintY) || cubesTypeReflection.Get(hintX, hintY) <= 0) return false;
  int px = 0, py = 0;
  if (!HintPartner(*this, px, py)) return false;
  GameCube* cube = cubesScriptReflection.At(hintX, hintY).get();
  if (cube == nullptr) return false;
  cube->HintWithDirection(hintDirection);
  return true;
}

void GameEngine::ShowHint() {
  int px = 0, py = 0;
  HintPartner(*this, px, py);
  if (GameHint* hint = GameHint::GetInstance()) hint->Show({hintX, hintY, px, py});
}

void GameEngine::GameReinit() {
  _gameReinitFrameIndex = 0;
  _gameReinitFlaging = true;
}

namespace {

// Pieces a reshuffle leaves alone (the scale excludes fewer than the draw).
bool KeepsScale(const GameCube& c) {
  return c.IsPowerCube() || Chained(c) || c.IsSpreadIce() || c.IsFlowerCube() || c.IsEggCube() ||
         c.IsBugCube() || c.IsPigCube() || c._trapped;
}

}  // namespace

void GameEngine::SetAllCubesScale(float scale) {
  for (auto& ref : allCubes) {
    GameCube* c = ref.get();
    if (c == nullptr || c->gameObject() == nullptr || KeepsScale(*c)) continue;
    c->gameObject()->SetLocalScale({scale, scale, 1});
  }
}

void GameEngine::ReinitCubesTypes() {
  const StageManager* stages = StageManager::GetInstance();
  const StageData* data = StageData::GetInstance();
  const bool mineStage =
      data != nullptr && data->GetStageMineNum() > 0 && data->GetCubeTypeCount() <= 5;
  platform::Random& rng = platform::Random::Current();
  // A copy, so a change to allCubes while types are being set cannot upset the loop.
  const auto cubes = allCubes;
  for (const auto& ref : cubes) {
    GameCube* c = ref.get();
    if (c == nullptr || KeepsScale(*c) || c->_case || c->IsEnemyCube() || c->IsDiamondCube() ||
        c->IsKey() || (c->_type >= 80 && c->_type <= 82))
      continue;
    if (mineStage && c->_type == 6) continue;
    // Type 4 is drawn again on a stage that gathers eggs. The loop ends because the range starts
    // at 1 and so has another value to offer.
    int k = rng.RangeInclusive(1, _cubeTypeCount);
    while (k == 4 && stages->IsGatherEgg()) k = rng.RangeInclusive(1, _cubeTypeCount);
    c->SetCubeType(k, false);
    NotifyCubeTypeChanged(c->_xCo, c->_yCo, k, c);
  }
  // Independent draws can put three alike side by side. This waits for the last draw, as until
  // then a piece's neighbours may still change.
  BreakOpeningLines();
}
