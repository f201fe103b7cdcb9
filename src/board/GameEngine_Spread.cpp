#include <algorithm>
#include <string>
#include <vector>

#include "board/GameEngine.h"
#include "pieces/CubeImageButton.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "stages/StageData.h"
#include "stages/StageManager.h"

// What the obstacles do between two moves of the player: a bug spreads, ice
// creeps, pigs come and run away, and trapped fruits wander.

using platform::GameObject;

namespace {

constexpr int kBugType = 26;
constexpr int kPigType = 52;
// Stage 251 teaches the pigs: its first wave comes to fixed cells.
constexpr int kPigTutorialStage = 251;
constexpr int kTutorialPigCells[3][2] = {{1, 4}, {3, 1}, {4, 6}};
// A pig rises into its cell from this far below.
constexpr float kPigRise = 20.0f;

bool InViewWindow(const GameEngine& e, int x, int y) {
  return x >= e._currentWindowStartRow && x < e.row &&
         x < e._currentWindowStartRow + GameEngine::CURRENT_WINDOW_HEIGHT && y >= 0 && y < e.colum;
}

// Pieces that neither a bug nor ice may take over.
bool RefusedTarget(const GameCube& c) {
  return c.IsBugCube() || c.IsPigCube() || c.IsFlowerCube() || c.IsEggCube() || c.IsPowerCube() ||
         c._trapped || c.IsDiamondCube() || c.IsEnemyCube() || c._moving || c._pendingDestroy ||
         c.IsFalling() || c.IsChained() || c.IsSpreadIce();
}

// Codes 0 to 3 of the bug and ice order: left, right, up, down.
void SpreadCell(int code, int x, int y, int& tx, int& ty) {
  static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  tx = x + kSteps[code][0];
  ty = y + kSteps[code][1];
}

// Codes 1 to 4 of the wandering order: left, up, right, down.
void WanderCell(int code, int x, int y, int& tx, int& ty) {
  static constexpr int kSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  tx = x + kSteps[code - 1][0];
  ty = y + kSteps[code - 1][1];
}

// Pieces that may become a pig; the list walk drops the egg and white-jewel
// tests.
bool PigCandidate(const GameCube& c, bool drawn) {
  if (c.IsPowerCube() || c.IsDiamondCube() || c.IsEnemyCube() || c.IsBugCube() || c.IsPigCube() ||
      c.IsFlowerCube() || c.IsChained() || c.IsSpreadIce() || c.IsKey() || c._trapped)
    return false;
  if (!drawn) return true;
  if (c.IsEggCube()) return false;
  // With white mines on a board of at most five kinds, kind 6 is the white
  // jewel.
  StageData* data = StageData::GetInstance();
  return !(c._type == GameEngine::GAME_CUBE_TYPE6 && data->GetStageMineNum() >= 1 &&
           data->GetCubeTypeCount() <= 5);
}

// Each of the n candidates once, in turn from a random one.
template <typename Try>
void Cyclic(const std::vector<platform::Ref<GameCube>>& all, Try attempt) {
  const int n = static_cast<int>(all.size());
  if (n == 0) return;
  platform::Random& rng = platform::Random::Current();
  const int start = rng.Range(0, n);
  for (int k = 0; k < n; ++k) {
    GameCube* c = all[static_cast<std::size_t>((start + k) % n)].get();
    if (c == nullptr) continue;
    const int first = rng.Range(0, 4);
    for (int j = 0; j < 4; ++j) {
      int tx = 0, ty = 0;
      SpreadCell((first + j) % 4, c->_xCo, c->_yCo, tx, ty);
      if (attempt(*c, tx, ty)) return;
    }
  }
}

}  // namespace

GameCube* GameEngine::MakeBoardPiece() {
  GameObject* panel = _gamePanel.get();
  if (panel == nullptr) return nullptr;
  GameObject* object = nullptr;
  GameCube* cube = nullptr;
  if (cubeTemplate) {
    object = panel->scene().Instantiate(cubeTemplate.get(), panel);
    cube = object->GetComponent<GameCube>();
  }
  if (cube == nullptr) {
    object = panel->scene().CreateObject("GameCube", panel);
    GameObject* background = panel->scene().CreateObject("Background", object);
    auto* sprite = background->AddComponent<platform::Sprite>();
    sprite->width = tileWidth - 4;
    sprite->height = tileHeight - 4;
    auto* collider = object->AddComponent<platform::BoxCollider>();
    collider->size = {tileWidth, tileHeight};
    object->AddComponent<CubeImageButton>();
    cube = object->AddComponent<GameCube>();
  }
  object->SetLocalScale({1, 1, 1});
  return cube;
}

// ---- the check ----

void GameEngine::CheckFruitsMoving() {
  if (!_checkFruitsMovingFlag) return;
  _checkFruitsMovingFlag = false;
  CheckBugDuplicate();
  CheckIceSpread();
  CheckPigDuplicate();
  if (StageManager::GetInstance()->StageMode() != StageManager::STAGE_MODE_RESCUE) return;
  if (GameCube* first = _trappedFruit1.get())
    Trace("CheckFruitsMoving trapped fruit 1 moving " + std::to_string(first->_moving));
  for (GameCube* fruit : {_trappedFruit1.get(), _trappedFruit2.get()}) {
    if (fruit == nullptr) continue;
    const int start = platform::Random::Current().RangeInclusive(1, 4);
    for (int k = 0; k < 4; ++k) {
      int tx = 0, ty = 0;
      WanderCell((start - 1 + k) % 4 + 1, fruit->_xCo, fruit->_yCo, tx, ty);
      if (!CheckFruitCanMoveTo(tx, ty)) continue;
      MoveFruitsTo(fruit, tx, ty);
      break;
    }
  }
}

// ---- bugs ----

void GameEngine::CheckBugDuplicate() {
  if (_bugDestroyed) return;
  std::vector<platform::Ref<GameCube>> bugs;
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get(); c != nullptr && c->IsBugCube()) bugs.push_back(ref);
  Cyclic(bugs, [&](const GameCube& bug, int tx, int ty) {
    return BugDuplicateToCube(bug._xCo, bug._yCo, tx, ty);
  });
}

bool GameEngine::BugDuplicateToCube(int xCo, int yCo, int tX, int tY) {
  if (!InViewWindow(*this, xCo, yCo) || !InViewWindow(*this, tX, tY)) return false;
  StageManager* stages = StageManager::GetInstance();
  // The new bug crawls out of the old one's cell.
  const platform::Vec3 from(tileWidth * (static_cast<float>(yCo) + 0.5f),
                            tileHeight * (static_cast<float>(xCo) + 0.5f), -0.5f);
  GameCube* target = CubeAt(tX, tY);
  if (target == nullptr) {
    // An empty cell, and none that a piece is on its way to.
    if (_data.Get(tX, tY) != 0 || stages->BackgroundBlockWall(tX, tY) ||
        stages->BackgroundBlockMushroomAll(tX, tY) || cubesTypeReflection.Get(tX, tY) > 0)
      return false;
    GameCube* bug = MakeBoardPiece();
    if (bug == nullptr) return false;
    bug->gameObject()->SetLocalPosition(from);
    bug->SetGameCoordinate(tX, tY);
    bug->SetCubeType(kBugType, false);
    bug->StartMoveSlow();
    allCubes.emplace_back(bug);
    NotifyCubeBirth(bug->gameObject(), kBugType, tX, tY);
    return true;
  }
  if (RefusedTarget(*target) || target->gameObject() == nullptr) return false;
  target->gameObject()->SetLocalPosition(from);
  target->SetCubeType(kBugType, false);
  // The mirror follows the piece's type; its arrival writes the cell.
  NotifyCubeTypeChangeReflection(tX, tY, kBugType, target);
  target->StartMoveSlow();
  return true;
}

// ---- spreading ice ----

void GameEngine::CheckIceSpread() {
  if (_iceDestroyed) return;
  std::vector<platform::Ref<GameCube>> iced;
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get(); c != nullptr && c->IsSpreadIce()) iced.push_back(ref);
  if (iced.empty()) return;
  if (++_checkIceSpreadCounter < CHECK_ICE_SPREAD_GAP) return;
  // The next try comes one or two counted checks later.
  _checkIceSpreadCounter = platform::Random::Current().Range(0, 2);
  Cyclic(iced, [&](const GameCube& ice, int tx, int ty) {
    return IceSPreadToCube(ice._xCo, ice._yCo, tx, ty);
  });
}

bool GameEngine::IceSPreadToCube(int xCo, int yCo, int tX, int tY) {
  if (!InViewWindow(*this, xCo, yCo) || !InViewWindow(*this, tX, tY)) return false;
  GameCube* target = CubeAt(tX, tY);
  if (target == nullptr || RefusedTarget(*target)) return false;
  // The side the ice comes from: 1 above, 2 below, 3 right, 4 left.
  int side = 4;
  if (tX < xCo)
    side = 1;
  else if (tX > xCo)
    side = 2;
  else if (tY < yCo)
    side = 3;
  target->EnableSpreadIce(side);
  return true;
}

// ---- pigs ----

bool GameEngine::IsPigStage() const {
  const StageManager* stages = StageManager::GetInstance();
  return stages->StageMode() == StageManager::STAGE_MODE_PIG || stages->IsGatherPig();
}

bool GameEngine::HavePigs() const {
  if (destroyingCubesFlag || _superPowerFlag || _gameReinitFlaging || !IsPigStage()) return false;
  const int top = std::min(row, _currentWindowStartRow + CURRENT_WINDOW_HEIGHT);
  for (int x = std::max(_currentWindowStartRow, 0); x < top; ++x)
    for (int y = 0; y < colum; ++y) {
      if (cubesTypeReflection.Get(x, y) <= 0) continue;
      const GameCube* c = cubesScriptReflection.At(x, y).get();
      if (c != nullptr && c->IsPigCube()) return true;
    }
  return false;
}

void GameEngine::DestoryAllPigs() {
  if (!IsPigStage()) return;
  const int top = std::min(row, _currentWindowStartRow + CURRENT_WINDOW_HEIGHT);
  for (int x = std::max(_currentWindowStartRow, 0); x < top; ++x)
    for (int y = 0; y < colum; ++y) {
      if (cubesTypeReflection.Get(x, y) <= 0) continue;
      GameCube* c = cubesScriptReflection.At(x, y).get();
      // A pig already caught is on its way to the counter, not running.
      if (c != nullptr && c->IsPigCube() && !c->_pendingDestroy) c->DestoryPig();
    }
}

void GameEngine::CheckPigDuplicate() {
  if (!IsPigStage() || HavePigs()) return;
  const StageManager* stages = StageManager::GetInstance();
  const int n = std::min(3, stages->PigTarget() - stages->PigNum());
  const bool tutorial = UserManager::GetInstance()->Stage() == kPigTutorialStage && !pigTrainied;
  for (int i = 0; i < n; ++i) {
    int x = 0, y = 0;
    GameCube* pig = nullptr;
    if (tutorial) {
      x = kTutorialPigCells[i][0];
      y = kTutorialPigCells[i][1];
      // A fixed cell without a piece that could be a pig gets none.
      GameCube* c = OnBoard(x, y) ? CubeAt(x, y) : nullptr;
      if (c != nullptr && PigCandidate(*c, false)) pig = c;
    } else {
      pig = GetARandomFruitForPig(x, y);
    }
    if (pig == nullptr || pig->gameObject() == nullptr) continue;
    GameObject* object = pig->gameObject();
    platform::Vec3 p = object->localPosition();
    p.y -= kPigRise;
    object->SetLocalPosition(p);
    pig->SetCubeType(kPigType, false);
    NotifyCubeTypeChangeReflection(pig->_xCo, pig->_yCo, kPigType, pig);
    pig->StartMoveSlow();
  }
  pigTrainied = true;
}

GameCube* GameEngine::GetARandomFruitForPig(int& xCo, int& yCo) {
  xCo = 0;
  yCo = 0;
  platform::Random& rng = platform::Random::Current();
  for (int i = 0; i < 1000; ++i) {
    xCo = rng.RangeInclusive(_currentWindowStartRow, _currentWindowStartRow + 8);
    yCo = rng.Range(0, std::max(colum, 1));
    if (!OnBoard(xCo, yCo)) continue;
    GameCube* c = CubeAt(xCo, yCo);
    if (c != nullptr && PigCandidate(*c, true)) return c;
  }
  for (const auto& ref : allCubes) {
    GameCube* c = ref.get();
    if (c == nullptr || !PigCandidate(*c, false)) continue;
    xCo = c->_xCo;
    yCo = c->_yCo;
    return c;
  }
  return nullptr;
}

// ---- trapped fruits wandering ----

bool GameEngine::CheckFruitCanMoveTo(int xCo, int yCo) const {
  if (!InViewWindow(*this, xCo, yCo)) return false;
  const StageManager* stages = StageManager::GetInstance();
  if (stages->BackgroundBlockWall(xCo, yCo) || stages->BackgroundBlockTrappedInMudFruit(xCo, yCo) ||
      stages->BackgroundBlockMushroomAll(xCo, yCo) || IsCubeBug(xCo, yCo))
    return false;
  const GameCube* c = CubeAt(xCo, yCo);
  return c != nullptr &&
         !(c->IsPowerCube() || c->IsEnemyCube() || c->IsBugCube() || c->IsPigCube() ||
           c->IsFlowerCube() || c->IsChained() || c->IsSpreadIce() || c->IsDiamondCube());
}

void GameEngine::MoveFruitsTo(GameCube* fruit, int xCo, int yCo) {
  Trace("MoveFruitsTo " + std::to_string(xCo) + "," + std::to_string(yCo));
  if (fruit == nullptr || !CheckFruitCanMoveTo(xCo, yCo)) return;
  if (fruit->_trappedType == GameCube::TRAPPED_TYPE_IN_MUD) return;
  GameCube* partner = CubeAt(xCo, yCo);
  if (partner == nullptr || partner == fruit) return;
  const int fx = fruit->_xCo, fy = fruit->_yCo;
  // The partner first: each move clears the mirror only where it still
  // names the piece that moves.
  partner->SetGameCoordinate(fx, fy);
  fruit->SetGameCoordinate(xCo, yCo);
  partner->StartMoveSlow();
  fruit->StartMoveSlow();
}
