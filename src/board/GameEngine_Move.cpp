#include <string>

#include "board/GameEngine.h"
#include "pieces/ComboManager.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/windows/MessageWindow.h"

// The road of one move: the press, the drag and its refusals, the drops, the
// swap and its swap back, and every arrival until the board is still.

namespace {

bool InWindow(const GameEngine& e, int x) {
  return x >= e._currentWindowStartRow &&
         x < e._currentWindowStartRow + GameEngine::CURRENT_WINDOW_HEIGHT;
}

bool ChainCell(const StageManager* s, int x, int y) {
  return s->BackgroundBlockChain(x, y) || s->BackgroundBlockDChain(x, y);
}

// Kinds that cannot be swapped: flowers (with white mines and cases), bugs,
// pigs, enemies.
bool Unswappable(const GameCube* c) {
  return c->IsBugCube() || c->IsFlowerCube() || c->IsPigCube() || c->IsEnemyCube();
}

bool InMud(const GameCube* c) {
  return c->_trapped && c->_trappedType == GameCube::TRAPPED_TYPE_IN_MUD;
}

// A dropped piece is destroyed, so none that the player could not swap
// goes in, nor a trapped fruit (its rescue would be lost with it).
bool Droppable(const GameCube* c) {
  return !(Unswappable(c) || InMud(c) || c->_trapped || c->IsChained() || c->IsSpreadIce() ||
           c->_pendingDestroy);
}

bool BlackHoleTakes(int type) { return (type >= 1 && type <= 6) || type == 31 || type == 32; }

bool TryDrop(GameCube* dragged, GameCube* target) {
  if (!Droppable(dragged)) return false;
  const platform::GameObject* from = dragged->gameObject();
  const platform::GameObject* to = target->gameObject();
  if (from == nullptr || to == nullptr) return false;
  const float dx = from->localPosition().x - to->localPosition().x;
  const float dy = from->localPosition().y - to->localPosition().y;
  if (target->LockHasRoom() && dragged->IsKey()) {
    target->LockKeyMoveInStart(dx, dy);
    dragged->DestroyKey();
    return true;
  }
  if (target->BlackHoleHasRoom() && BlackHoleTakes(dragged->_type)) {
    target->BlackHoleJewelMoveInStart(dx, dy, dragged->_type);
    dragged->DestoryMeNoDelay();
    return true;
  }
  // Room counts the jewels still flying in, so a case is never overfilled.
  if (target->CaseHasRoom()) {
    const int caseType = GameCube::CaseTypeForKind(dragged->_type);
    if (caseType != 0 && caseType == target->_type) {
      target->CaseJewelMoveInStart(dx, dy);
      dragged->DestoryMeNoDelay();
      return true;
    }
  }
  return false;
}

bool SwapCell(const GameEngine& e, int x, int y) {
  return (x == e._switchingCube1X && y == e._switchingCube1Y) ||
         (x == e._switchingCube2X && y == e._switchingCube2Y);
}

// One of the two swapped pieces has arrived; the second decides between a
// counted move and the swap back.
void SwapArrival(GameEngine& e) {
  if (++e._switchingCount != 2) return;
  e._iceDestroyed = false;
  const bool first = e.CheckDisappear(e._switchingCube1X, e._switchingCube1Y);
  const bool second = e.CheckDisappear(e._switchingCube2X, e._switchingCube2Y);
  if (first || second) {
    e._switchingPass = true;
    if (e._userDragFlag) {
      e._userDragFlag = false;
      StageManager* stages = StageManager::GetInstance();
      stages->SetStageMoves(stages->StageMoves() - 1);
      ++e.movesSpent;
      // The banner shows the moves left once this one is counted.
      if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->UpdateMoves();
      e._checkFruitsMovingFlag = true;
      e._bugDestroyed = false;
    }
    e._switching = false;
  } else if (e._switchingPass || e._switchingFellOn) {
    e._switching = false;
  } else {
    e.ReSwitch();
  }
}

}  // namespace

void GameEngine::ResetMoveState() {
  _switching = false;
  _switchingPass = false;
  _switchingCount = 0;
  _userDragFlag = false;
  moveBlankCubeX = 0;
  moveBlankCubeY = 0;
  _draggedCubeX = -1;
  _draggedCubeY = -1;
  _powerCubesCombine = false;
  _superBombTargetCube = nullptr;
  _lastEggScript = nullptr;
  hintX = -1;
  hintY = -1;
  hintDirection = 0;
  acceptedSwaps = 0;
  movesSpent = 0;
}

bool GameEngine::NotifyClickCube(int xCo, int yCo, GameCube* /*cube*/) {
  if (!OnBoard(xCo, yCo)) return false;
  EndOpeningSettle();
  if (_switching || ISDestroying(xCo, yCo)) return false;
  _pressedX = xCo;
  _pressedY = yCo;
  return false;
}

void GameEngine::NotifyCubeDragged(int xCo, int yCo, int direction, GameCube* cube) {
  StageManager* stages = StageManager::GetInstance();
  if (!InWindow(*this, xCo) || _viewWindowSlipping) return;
  if (_pendingGameLose || _pendingGameVictory || _gamePendingV) {
    Trace("NotifyCubeDragged pending lose=" + std::to_string(_pendingGameLose) + " victory=" +
          std::to_string(_pendingGameVictory) + " pendingV=" + std::to_string(_gamePendingV));
    return;
  }
  if (HaveMovingCubes()) return;
  if (destroyingCubesFlag || _superPowerFlag) {
    Trace("cube DestroyingCubes");
    return;
  }
  if (ISDestroying(xCo, yCo)) {
    Trace("cube destroying");
    return;
  }
  if (stages->BackgroundBlockChain(xCo, yCo)) {
    Trace("NotifyCubeDragged 3");
    return;
  }
  if (stages->BackgroundBlockDChain(xCo, yCo)) {
    Trace("NotifyCubeDragged 4");
    return;
  }
  if (_switching) {
    Trace("cube switching");
    return;
  }
  if (direction == GameCube::TOUCH_DIRECTION_NONE) return;
  int tx = _pressedX, ty = _pressedY;
  switch (direction) {
    case GameCube::TOUCH_DIRECTION_UP:
      ++tx;
      break;
    case GameCube::TOUCH_DIRECTION_DOWN:
      --tx;
      break;
    case GameCube::TOUCH_DIRECTION_LEFT:
      --ty;
      break;
    case GameCube::TOUCH_DIRECTION_RIGHT:
      ++ty;
      break;
    default:
      break;
  }
  if (!InWindow(*this, tx) || tx < 0 || tx >= row) {
    Trace("tx<0 || tx>=row");
    return;
  }
  if (ty < 0 || ty >= colum) {
    Trace("ty<0 || ty>=colum");
    return;
  }
  GameCube* dragged = cube != nullptr ? cube : CubeAt(xCo, yCo);
  if (dragged == nullptr) return;

  // Into an empty cell: no swap, no move spent.
  if (_data.Get(tx, ty) == 0 && !_cubeData.At(tx, ty) && !stages->BackgroundBlockWall(tx, ty)) {
    dragged->SetGameCoordinate(tx, ty);
    dragged->StartMoveSwitch();
    moveBlankCubeX = tx;
    moveBlankCubeY = ty;
    _data.Set(xCo, yCo, 0);
    _cubeData.Set(xCo, yCo, nullptr);
    if (direction != GameCube::TOUCH_DIRECTION_UP) FallOneLevel(xCo, yCo);
    if (UserManager::GetInstance()->Stage() == 1)
      if (MessageWindow* window = MessageWindow::GetInstance()) window->CloseTrainingBanner();
    return;
  }

  moveBlankCubeX = -1;
  moveBlankCubeY = -1;
  if (_data.Get(tx, ty) < 0) {
    Trace("_data[tx,ty]==null");
    return;
  }
  GameCube* target = CubeAt(tx, ty);
  if (target == nullptr) {
    Trace("_cubeData[tx,ty]==null");
    return;
  }
  if (ChainCell(stages, tx, ty)) return;
  if (target->_moving || target->IsFalling() || target->_pendingDestroy || target->_covered) return;

  // Drops: a key into its lock, a jewel into an open black hole or into its
  // case. No swap, no move spent; the receiver flies the piece in.
  if (TryDrop(dragged, target)) return;

  if (Unswappable(target) || target->IsChained() || target->IsSpreadIce() || InMud(target)) return;
  if (Unswappable(dragged) || InMud(dragged)) return;
  if (ISDestroying(tx, ty)) return;

  _trapped1FruitSelected = false;
  _trapped2FruitSelected = false;
  // Nothing of the last swap's super power carries into this one.
  ResetSuperBombTarget();
  if (dragged->IsPowerSuperBomb()) {
    _superBombTargetCube = target;
    _superBombTargetCubeType = target->_type;
    _trapped1FruitSelected = target->_type == _trappedFruit1Type;
    _trapped2FruitSelected = target->_type == _trappedFruit2Type;
    _superBombTargetPowerType = target->GetPowerType();
    Trace("super bomb swapped with type " + std::to_string(target->_type));
  }
  if (target->IsPowerSuperBomb()) {
    _superBombTargetCube = dragged;
    Trace("super bomb swapped in by type " + std::to_string(dragged->_type));
  }
  _data.Set(xCo, yCo, dragged->_type);
  _cubeData.Set(xCo, yCo, dragged->gameObject());
  _powerCubesCombine = dragged->IsPowerCube() && target->IsPowerCube();
  if (_powerCubesCombine) {
    _powerCubeType1 = dragged->GetPowerType();
    _powerCubeType2 = target->GetPowerType();
  }
  _draggedCubeX = xCo;
  _draggedCubeY = yCo;
  ResetBackgroundBlockFlags();
  if (GameHint* hint = GameHint::GetInstance()) hint->Hide();
  lastMatchTime = Now();
  scoreFactor = 1;
  _userDragFlag = true;
  ++acceptedSwaps;
  Switch(tx, ty);
}

void GameEngine::Switch(int xCo, int yCo) {
  GameCube* a = CubeAt(_pressedX, _pressedY);
  GameCube* b = CubeAt(xCo, yCo);
  if (a == nullptr || b == nullptr) {
    Trace("Switch   one null");
    return;
  }
  _switchingPass = false;
  _switching = true;
  _switchingCube1X = _pressedX;
  _switchingCube1Y = _pressedY;
  _switchingCube2X = xCo;
  _switchingCube2Y = yCo;
  _switchingCount = 0;
  _switchingFellOn = false;
  a->SetGameCoordinate(xCo, yCo);
  a->StartMoveSwitch();
  _data.Set(_switchingCube1X, _switchingCube1Y, GAME_CUBE_SWITCHING);
  b->SetGameCoordinate(_switchingCube1X, _switchingCube1Y);
  b->StartMoveSwitch();
  _data.Set(xCo, yCo, GAME_CUBE_SWITCHING);
}

void GameEngine::ReSwitch() {
  _switchingPass = true;
  _switching = true;
  _switchingCount = 0;
  _switchingFellOn = false;
  GameCube* a = CubeAt(_switchingCube1X, _switchingCube1Y);
  GameCube* b = CubeAt(_switchingCube2X, _switchingCube2Y);
  if (a == nullptr || b == nullptr) {
    // Nothing can move back: the swap is over, or no drag would ever pass.
    _switching = false;
    return;
  }
  a->SetGameCoordinate(_switchingCube2X, _switchingCube2Y);
  a->StartMoveSwitch();
  _data.Set(_switchingCube1X, _switchingCube1Y, GAME_CUBE_SWITCHING);
  b->SetGameCoordinate(_switchingCube1X, _switchingCube1Y);
  b->StartMoveSwitch();
  _data.Set(_switchingCube2X, _switchingCube2Y, GAME_CUBE_SWITCHING);
  if (ComboManager* combo = ComboManager::GetInstance()) combo->Wrong();
}

void GameEngine::CubeAtPosition(int xCo, int yCo, int type, GameCube* cube) {
  if (!OnBoard(xCo, yCo) || cube == nullptr) return;
  StageManager* stages = StageManager::GetInstance();
  if (type == 26) {
    _data.Set(xCo, yCo, 26);
    _cubeData.Set(xCo, yCo, cube->gameObject());
    _pendingCheckIfCanSwitch = true;
    _pendingCheckFrameIndex = 0;
    return;
  }

  // Over empty cells the piece falls on, unless it completes a line here.
  if (gameInitFinished && xCo > _currentWindowStartRow &&
      !CheckIfCanWitchSingleEx(xCo, yCo, type, cube)) {
    auto freeCell = [&](int x) {
      return _data.Get(x, yCo) == 0 && !stages->BackgroundBlockWall(x, yCo) &&
             !stages->BackgroundBlockTrappedInMudFruit(x, yCo) && !IsCubeBug(x, yCo) &&
             !ChainCell(stages, x, yCo) && !HaveCubeWithTarget(x, yCo);
    };
    int n = 0;
    for (int x = xCo - 1; x >= _currentWindowStartRow && freeCell(x); --x) ++n;
    if (n > 0) {
      cube->FallNLevel(n);
      _data.Set(xCo, yCo, 0);
      // A swap leaves its other piece's object in the cell until this one
      // arrives; falling on, this one never writes itself there.
      if (GameCube* stale = CubeAt(xCo, yCo);
          stale != nullptr && stale != cube && (stale->_xCo != xCo || stale->_yCo != yCo))
        _cubeData.Set(xCo, yCo, nullptr);
      FallNLevel(xCo, yCo, n);
      // A swapped piece that falls on still counts as arrived, so that a
      // line made by the other piece is counted as the move it is.
      if (_switching && SwapCell(*this, xCo, yCo)) {
        _switchingFellOn = true;
        SwapArrival(*this);
      }
      return;
    }
  }

  _data.Set(xCo, yCo, type);
  if (stages->BackgroundBlockBlankNoFruit(xCo, yCo)) stages->SetBackgroundBlank(xCo, yCo);
  _cubeData.Set(xCo, yCo, cube->gameObject());
  if (type == 100 && xCo == 0) {
    if (GameCube* diamond = CubeAt(0, yCo)) diamond->PendingDiamondGather();
  }

  if (_switching && SwapCell(*this, xCo, yCo)) {
    SwapArrival(*this);
  } else if (xCo == moveBlankCubeX && yCo == moveBlankCubeY) {
    if (CheckDisappear(xCo, yCo)) {
      moveBlankCubeX = -1;
      moveBlankCubeY = -1;
    }
  }

  RemoveFalling(cube);
  if (!HaveMovingCubes()) {
    _switching = false;
    if (MessageWindow* window = MessageWindow::GetInstance())
      window->CheckNextTrainingStepForStage4();
    ResetBackgroundBlockFlags();
    // A cascade: the board matched again by itself. Each such step counts
    // towards the combo, which pays while the chain keeps going.
    if (CheckDisappearAll()) {
      ComboManager::GetInstance()->Action();
      return;
    }
    CheckViewWindowMoving();
    if (_checkFruitsMovingFlag) {
      _pendingCheckFruitsMoveFlag = true;
      _pendingCheckFruitsFrameIndex = 0;
    }
    if (stages->CheckVictory()) {
      GameVictoryPending();
      return;
    }
    if (stages->CheckLose()) {
      GameLosePending();
      return;
    }
    lastMatchTime = Now();
  }
  if (!CheckIfCanSwitch()) {
    Trace("There is no swich you can do. Should restart this game!!!");
    _gameReinitFrameIndex = 0;
    _gameReinitFlaging = true;
  }
  _pendingCheckIfCanSwitch = true;
  _pendingCheckFrameIndex = 0;
}

bool GameEngine::HaveDestroyingCube() const {
  if (ChangeCountedFlag::SetCount() == 0) return false;
  for (const auto& ref : allCubes)
    if (const GameCube* c = ref.get(); c != nullptr && c->_pendingDestroy) return true;
  return false;
}
