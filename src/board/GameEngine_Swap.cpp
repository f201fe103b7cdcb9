#include <algorithm>
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/GameObject.h"
#include "progress/StageManager.h"

// The press, the drag and the arrivals of pieces. The swap itself and the
// move resolution build on these.

bool GameEngine::NotifyClickCube(int xCo, int yCo, GameCube* /*cube*/) {
  if (!OnBoard(xCo, yCo)) return false;
  _pressedX = xCo;
  _pressedY = yCo;
  return false;
}

void GameEngine::NotifyCubeDragged(int xCo, int yCo, int direction, GameCube* /*cube*/) {
  Trace("NotifyCubeDragged " + std::to_string(xCo) + "," + std::to_string(yCo) +
        " dir=" + std::to_string(direction));
  _pressedX = -1;
  _pressedY = -1;
}

void GameEngine::NotifyCubeDragSwipeFinished(int /*xCo*/, int /*yCo*/, GameCube* /*cube*/) {}

void GameEngine::CubeAtPosition(int xCo, int yCo, int type, GameCube* cube) {
  if (!OnBoard(xCo, yCo) || cube == nullptr) return;
  if (type == 26) {
    _data.Set(xCo, yCo, 26);
    _cubeData.Set(xCo, yCo, cube->gameObject());
    NotifyGamePlayOn();
    return;
  }
  _data.Set(xCo, yCo, type);
  StageManager* stages = StageManager::GetInstance();
  if (stages->BackgroundBlockBlankNoFruit(xCo, yCo)) stages->SetBackgroundBlank(xCo, yCo);
  _cubeData.Set(xCo, yCo, cube->gameObject());
  if (type == 100 && xCo == 0) {
    if (GameCube* diamond = CubeAt(0, yCo)) diamond->PendingDiamondGather();
  }
  RemoveFalling(cube);
  if (!gameInitFinished) return;
  if (!CheckIfCanSwitch()) {
    Trace("There is no swich you can do. Should restart this game!!!");
    _gameReinitFrameIndex = 0;
    _gameReinitFlaging = true;
  }
  NotifyGamePlayOn();
}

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

void GameEngine::NotifyCubeDestroyed(int xCo, int yCo, GameCube* cube, int /*lastX*/, int /*lastY*/,
                                     bool /*checkWall*/) {
  if (OnBoard(xCo, yCo)) {
    if (cube != nullptr && _cubeData.At(xCo, yCo).get() == cube->gameObject()) {
      _cubeData.Set(xCo, yCo, nullptr);
      _data.Set(xCo, yCo, 0);
    }
    NotifyDestroyCubes(xCo, yCo, cube);
  }
  allCubes.erase(
      std::remove_if(allCubes.begin(), allCubes.end(),
                     [&](const platform::Ref<GameCube>& r) { return !r || r.get() == cube; }),
      allCubes.end());
}
