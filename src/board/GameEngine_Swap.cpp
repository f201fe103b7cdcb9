#include <algorithm>
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/GameObject.h"
#include "progress/StageManager.h"

// The press, the drag and the arrivals of pieces. The swap itself and the
// move resolution build on these.

void GameEngine::NotifyCubeDragSwipeFinished(int /*xCo*/, int /*yCo*/, GameCube* /*cube*/) {}

bool GameEngine::HaveMovingCubes() const {
  if (destroyingCubesFlag || _superPowerFlag || _gameReinitFlaging) return true;
  const int start = std::max(_currentWindowStartRow, 0);
  for (int x = start; x < row; ++x) {
    for (int y = 0; y < colum; ++y) {
      if (cubesTypeReflection.Get(x, y) <= 0) continue;
      const GameCube* c = cubesScriptReflection.At(x, y).get();
      if (c != nullptr && (c->_moving || c->_pendingDestroy || c->IsFalling())) return true;
    }
  }
  return false;
}

bool GameEngine::HaveDestroyingCubes() const {
  const int start = std::max(_currentWindowStartRow, 0);
  for (int x = start; x < row; ++x) {
    for (int y = 0; y < colum; ++y) {
      if (cubesTypeReflection.Get(x, y) <= 0) continue;
      const GameCube* c = cubesScriptReflection.At(x, y).get();
      if (c != nullptr && c->_pendingDestroy) return true;
    }
  }
  return false;
}

