#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Random.h"

// Deaths of the living obstacles, the trapped fruits that a move marks, and
// the hits that a destroyed neighbour passes on to obstacle pieces.

void GameEngine::NotifyEnemyDestroyed(int xCo, int yCo, GameCube* cube, int /*lastX*/,
                                      int /*lastY*/) {
  // An enemy or a pig leaves its cell's mud and gold as they are.
  _data.Set(xCo, yCo, GAME_CUBE_NONE);
  RemoveDeadCube(xCo, yCo, cube);
  _pendingCheckFrameIndex = 0;
  _pendingCheckIfCanSwitch = true;
}

void GameEngine::NotifyBugDestroyed(int xCo, int yCo, GameCube* cube, int lastX, int lastY) {
  NotifyEnemyDestroyed(xCo, yCo, cube, lastX, lastY);
}

void GameEngine::NotifyTrappedCubeDestroyed(int xCo, int yCo, GameCube* /*cube*/, int lastX,
                                            int lastY) {
  // The trapped piece stays; only the walls around its last cell are hit. A
  // piece that never came to rest names no last cell: its own stands in.
  if (!OnBoard(lastX, lastY)) {
    lastX = xCo;
    lastY = yCo;
  }
  CheckDestroyTypeWall(lastX - 1, lastY);
  CheckDestroyTypeWall(lastX + 1, lastY);
  CheckDestroyTypeWall(lastX, lastY - 1);
  CheckDestroyTypeWall(lastX, lastY + 1);
}

void GameEngine::NotifyWhiteJewelsAt(int /*xCo*/, int /*yCo*/) {}

// ---- trapped fruits ----

bool GameEngine::IsTrappedCube(int xCo, int yCo) const {
  if (!OnBoard(xCo, yCo)) return false;
  const GameCube* c = CubeAt(xCo, yCo);
  return c != nullptr && c->_trapped;
}

void GameEngine::StoreTrappedTargetsEx(int xCo, int yCo) {
  if (!OnBoard(xCo, yCo)) return;
  const GameCube* c = CubeAt(xCo, yCo);
  if (c == nullptr) return;
  if (c == _trappedFruit1.get()) _trapped1FruitSelected = true;
  if (c == _trappedFruit2.get()) _trapped2FruitSelected = true;
}

void GameEngine::StoreTrappedTargets() {
  const GameCube* first = _trappedFruit1.get();
  const GameCube* second = _trappedFruit2.get();
  _trapped1FruitSelected = first != nullptr && first->_selected;
  _trapped2FruitSelected = second != nullptr && second->_selected;
}

void GameEngine::ResetStoreTrappedTargetsEx() {
  _trapped1FruitSelected = false;
  _trapped2FruitSelected = false;
}

bool GameEngine::IsTrappedFruitsMoving() const {
  const GameCube* first = _trappedFruit1.get();
  const GameCube* second = _trappedFruit2.get();
  return (first != nullptr && first->_moving) || (second != nullptr && second->_moving);
}

GameCube* GameEngine::GetRandomTrappedTarget(int type) {
  GameCube* first = _trapped1FruitSelected ? _trappedFruit1.get() : nullptr;
  GameCube* second = _trapped2FruitSelected ? _trappedFruit2.get() : nullptr;
  const bool firstKind = first != nullptr && type == _trappedFruit1Type;
  const bool secondKind = second != nullptr && type == _trappedFruit2Type;
  if (firstKind && secondKind)
    return platform::Random::Current().RangeInclusive(1, 30) % 2 == 1 ? first : second;
  if (firstKind) return first;
  if (secondKind) return second;
  return nullptr;
}

// ---- hits passed on to obstacle pieces by a destroyed neighbour ----
// Enemies, bugs and pigs, ice, flowers and white mines answer these hits
// with their own obstacle code; until then a hit on them changes nothing.

void GameEngine::DestroyEnemyWithTarget(int /*xCo*/, int /*yCo*/) {}
void GameEngine::DestroyBugWithTarget(int /*xCo*/, int /*yCo*/) {}
void GameEngine::DestroyIceWithTarget(int /*xCo*/, int /*yCo*/) {}
void GameEngine::GrowFlowerWithTarget(int /*xCo*/, int /*yCo*/) {}
void GameEngine::GrowMineWithTarget(int /*xCo*/, int /*yCo*/) {}
