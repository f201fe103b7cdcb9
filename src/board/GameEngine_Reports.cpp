#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Random.h"
#include "sound/MusicManager.h"
#include "stages/StageData.h"
#include "stages/StageManager.h"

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
// Each hit finds the piece on its way to the cell in the mirror grids; the
// grids' types follow from the pieces' own reports.

namespace {

GameCube* HitTarget(const GameEngine& e, int x, int y) {
  if (!e.OnBoard(x, y) || e.cubesTypeReflection.Get(x, y) < 1) return nullptr;
  return e.cubesScriptReflection.At(x, y).get();
}

void PlayHit() {
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_ROCK, 100, 2);
}

bool EnemyCode(int code) {
  return code >= StageData::BACKGROUND_FRUIT_ENEMY_3 && code <= StageData::BACKGROUND_FRUIT_ENEMY_1;
}

}  // namespace

void GameEngine::DestroyEnemyWithTarget(int xCo, int yCo) {
  GameCube* c = HitTarget(*this, xCo, yCo);
  if (c == nullptr || !c->IsEnemyCube()) return;
  const int x = c->_xCo, y = c->_yCo;
  if (c->_type == 15) {
    // Only the enemy's own code goes: mud, gold or a chain code that it
    // fell onto stays.
    StageManager* stages = StageManager::GetInstance();
    if (EnemyCode(stages->GetBackgroundBlockType(x, y))) stages->SetBackgroundBlank(x, y);
    PlayHit();
    c->DestroyMe(0);
    return;
  }
  const int next = c->_type + 1;
  c->ChangeCubeType(next);
  // A falling enemy writes its type when it arrives.
  if (CubeAt(x, y) == c) _data.Set(x, y, next);
  PlayHit();
}

void GameEngine::DestroyBugWithTarget(int xCo, int yCo) {
  GameCube* c = HitTarget(*this, xCo, yCo);
  if (c == nullptr || !(c->IsBugCube() || c->IsPigCube())) return;
  // A pig destroyed here is caught and counts.
  PlayHit();
  c->DestroyMe(0);
}

void GameEngine::DestroyIceWithTarget(int xCo, int yCo) {
  GameCube* c = HitTarget(*this, xCo, yCo);
  if (c != nullptr && c->IsSpreadIce()) c->DestroyMe(0);
}

void GameEngine::GrowFlowerWithTarget(int xCo, int yCo) {
  GameCube* c = HitTarget(*this, xCo, yCo);
  if (c == nullptr || c->_type < 46 || c->_type > 48) return;
  PlayHit();
  c->DestroyMeByPower();
}

void GameEngine::GrowMineWithTarget(int xCo, int yCo) {
  GameCube* c = HitTarget(*this, xCo, yCo);
  if (c == nullptr || c->_type < 80 || c->_type > 82) return;
  PlayHit();
  c->DestroyMeByPower();
}

// ---- cell queries of the living obstacles ----

bool GameEngine::CubeEnemy1(int xCo, int yCo) const {
  return OnBoard(xCo, yCo) && _data.Get(xCo, yCo) == 15;
}
bool GameEngine::CubeEnemy2(int xCo, int yCo) const {
  return OnBoard(xCo, yCo) && _data.Get(xCo, yCo) == 14;
}
bool GameEngine::CubeEnemy3(int xCo, int yCo) const {
  return OnBoard(xCo, yCo) && _data.Get(xCo, yCo) == 13;
}

bool GameEngine::IsCubeKey(int xCo, int yCo) const {
  const GameCube* c = HitTarget(*this, xCo, yCo);
  return c != nullptr && c->IsKey();
}

bool GameEngine::IsCubeFlower(int xCo, int yCo) const {
  if (!OnBoard(xCo, yCo)) return false;
  const GameCube* c = CubeAt(xCo, yCo);
  return c != nullptr && c->IsFlowerCube();
}

bool GameEngine::IsDiamondCube(int xCo, int yCo) const {
  if (xCo < _currentWindowStartRow || xCo >= _currentWindowStartRow + CURRENT_WINDOW_HEIGHT)
    return false;
  const GameCube* c = HitTarget(*this, xCo, yCo);
  return c != nullptr && c->IsDiamondCube() && c->_xCo == xCo && c->_yCo == yCo && !c->_moving;
}

bool GameEngine::ISStatic(int xCo, int yCo) const {
  if (!OnBoard(xCo, yCo)) return false;
  const GameCube* c = CubeAt(xCo, yCo);
  return c != nullptr && !c->_moving;
}
