#include <algorithm>
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "stages/StageManager.h"

// The press, the drag and the arrivals of pieces. The swap itself and the
// move resolution build on these.

void GameEngine::NotifyCubeDragSwipeFinished(int /*xCo*/, int /*yCo*/, GameCube* /*cube*/) {}

bool GameEngine::HaveMovingCubes() const {
  if (destroyingCubesFlag || _superPowerFlag || _gameReinitFlaging) return true;
  // No piece anywhere in motion or waiting to go: nothing for a scan to find.
  if (MotionCountedFlag::SetCount() == 0 && ChangeCountedFlag::SetCount() == 0) return false;
  // Asked many times a frame; the scan is kept until a piece's motion, a
  // pending destruction, the mirror grids or the live rows change.
  MovingScan& cache = movingScan_;
  const DestroyingScan& k = cache.scan;
  if (k.valid && cache.motionChanges == MotionCountedFlag::Changes() &&
      k.flagChanges == ChangeCountedFlag::Changes() &&
      k.scriptVersion == cubesScriptReflection.version() &&
      k.typeVersion == cubesTypeReflection.version() && k.row == row && k.colum == colum &&
      k.startRow == _currentWindowStartRow)
    return k.answer;
  const int start = std::max(_currentWindowStartRow, 0);
  auto inMotion = [&](int x, int y) {
    if (cubesTypeReflection.Get(x, y) <= 0) return false;
    const GameCube* c = cubesScriptReflection.At(x, y).get();
    return c != nullptr && (c->_moving || c->_pendingDestroy || c->IsFalling());
  };
  // The answer is whether any cell has one: the last one found, if it still
  // counts, says so without the scan.
  bool answer = cache.foundX >= start && cache.foundX < row && cache.foundY >= 0 &&
                cache.foundY < colum && inMotion(cache.foundX, cache.foundY);
  // From the top: pieces still on their way are mostly the new ones above,
  // while the ones below have landed.
  for (int x = row - 1; x >= start && !answer; --x) {
    for (int y = 0; y < colum; ++y) {
      if (inMotion(x, y)) {
        answer = true;
        cache.foundX = x;
        cache.foundY = y;
        break;
      }
    }
  }
  cache.scan = {true,
                ChangeCountedFlag::Changes(),
                cubesScriptReflection.version(),
                cubesTypeReflection.version(),
                row,
                colum,
                _currentWindowStartRow,
                answer};
  cache.motionChanges = MotionCountedFlag::Changes();
  return answer;
}

bool GameEngine::HaveDestroyingCubes() const {
  // Every moving piece asks this in every frame; the scan is kept until a
  // pending destruction, the mirror grids or the live rows change.
  if (ChangeCountedFlag::SetCount() == 0) return false;
  DestroyingScan& cache = destroyingScan_;
  if (cache.valid && cache.flagChanges == ChangeCountedFlag::Changes() &&
      cache.scriptVersion == cubesScriptReflection.version() &&
      cache.typeVersion == cubesTypeReflection.version() && cache.row == row &&
      cache.colum == colum && cache.startRow == _currentWindowStartRow)
    return cache.answer;
  bool answer = false;
  const int start = std::max(_currentWindowStartRow, 0);
  for (int x = start; x < row && !answer; ++x) {
    for (int y = 0; y < colum; ++y) {
      if (cubesTypeReflection.Get(x, y) <= 0) continue;
      const GameCube* c = cubesScriptReflection.At(x, y).get();
      if (c != nullptr && c->_pendingDestroy) {
        answer = true;
        break;
      }
    }
  }
  cache = {true,
           ChangeCountedFlag::Changes(),
           cubesScriptReflection.version(),
           cubesTypeReflection.version(),
           row,
           colum,
           _currentWindowStartRow,
           answer};
  return answer;
}
