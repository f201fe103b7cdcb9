/*
 * Turns touches into moves and runs a piece's motion frame by frame. OnPress filters out pieces
 * that cannot be dragged and reports clicks and drags to the engine by cell. The start and pending
 * methods mainly set flags and counters, which Update works through in a fixed order before
 * MoveStep carries the picture towards the cell in _xCo, _yCo. The cell therefore changes first
 * and the picture catches up over later frames. _xCo is the vertical index and _yCo the horizontal
 * one, so a fall lowers _xCo.
 */
#include <cmath>
#include <string>

#include "board/GameEngine.h"
#include "pieces/BombPropBulletScript.h"
#include "pieces/ChuiPropBulletScript.h"
#include "pieces/GameCube.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/widgets/Sprite.h"
#include "sound/MusicManager.h"
#include "ui/game/GameBottomViewBanner.h"
#include "ui/game/GameTopBannerView.h"

using platform::GameObject;
using platform::Vec3;

Vec3 GameCube::TouchPosition() {
  const platform::Vec2 p = platform::Input::PointerPosition();
  return {p.x, p.y, 0};
}

// The longer axis wins once the touch has gone 4 units, and a tie counts as vertical. From (10,10)
// to (16,4) dx is 6 and dy is -6, a length of about 8.5, so the answer is down.
int GameCube::CheckDirection(Vec3 start, Vec3 end) {
  const float dx = end.x - start.x, dy = end.y - start.y;
  if (std::sqrt(dx * dx + dy * dy) < 4.0f) return TOUCH_DIRECTION_NONE;
  if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? TOUCH_DIRECTION_RIGHT : TOUCH_DIRECTION_LEFT;
  return dy > 0 ? TOUCH_DIRECTION_UP : TOUCH_DIRECTION_DOWN;
}

int GameCube::GetDragDirection() const {
  if (platform::Input::TouchCount() == 0) return TOUCH_DIRECTION_NONE;
  return CheckDirection(_touchStartPosition, TouchPosition());
}

void GameCube::OnPress(bool press) {
  GameEngine* engine = Engine();
  if (engine == nullptr) return;
  const std::string cell = std::to_string(_xCo) + "," + std::to_string(_yCo);
  if (engine->DestroyingCubes()) {
    Trace("press refused while destroying at " + cell);
    return;
  }
  if (_moving) return;
  if (_covered) {
    Trace("press refused on a covered piece at " + cell);
    return;
  }
  GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance();
  // An armed prop is tested before the chain, ice and case refusals, so it can hit pieces that
  // cannot be dragged. It fires on release; the press is swallowed.
  if (banner != nullptr && banner->ChuiPressed()) {
    if (!press) ChuiPropBulletScript::Launch(*this);
    return;
  }
  if (banner != nullptr && banner->BombPressed()) {
    if (!press) BombPropBulletScript::Launch(*this);
    return;
  }
  if ((chainType >= CHAIN_1 && chainType <= CHAIN_4) || _blackHole) {
    Trace("press refused on a chained piece at " + cell);
    return;
  }
  if (iceType == ICE_1 || IsPigCube() || (_type >= 80 && _type <= 82) || _case) return;
  if (engine->WhiteJewelsFlying()) return;
  // In the line-connect mode a press starts a line; the engine follows the
  // touch from there to its end.
  if (engine->lineConnectMode) {
    if (press) engine->NotifyDragStarted(_xCo, _yCo, this);
    return;
  }
  // A true answer means the engine has used up the click, so no drag starts or ends here.
  if (engine->NotifyClickCube(_xCo, _yCo, this)) return;
  if (press) {
    _press = true;
    _touchStartPosition = TouchPosition();
    if (GameObject* dot = hintDot.get()) platform::Destroy(dot);
    hintDot = nullptr;
    return;
  }
  // Only a press that was taken starts a drag.
  if (!_press) return;
  // A release less than 4 units from the start still reaches the engine, with no direction.
  const int direction = CheckDirection(_touchStartPosition, TouchPosition());
  if (!_pendingDestroy) engine->NotifyCubeDragged(_xCo, _yCo, direction, this);
  _press = false;
}

// The argument is ignored. Without the drag or slow flag, MoveStep uses the engine's full speed.
void GameCube::StartMove(float /*fast*/) {
  StopSniff();
  _moving = true;
}

void GameCube::StartMoveSwitch() {
  StopSniff();
  _moving = true;
  _fruitsDragFlag = true;
}

void GameCube::StartMoveSlow() {
  StopSniff();
  _moving = true;
  _fruitsMoveFlag = true;
}

// The piece keeps its old cell for now. Update takes over x and y when the delay has run out.
void GameCube::PendingSlideTo(int x, int y) {
  _pendingSlide = true;
  _pendingSlideFrameIndex = 0;
  _pendingSlideX = x;
  _pendingSlideY = y;
}

void GameCube::StartFall() {
  _falling = true;
  _moving = true;
  // The engine gets the cell where the piece last came to rest, not the one it is falling to.
  if (GameEngine* engine = Engine()) engine->NotifyFalling(_lastCOX, _lastCOY, this);
}

// The cell drops by n at once in each case, so a piece at _xCo 5 with n 2 now belongs to 3. A
// dying piece only has its index corrected, a falling one is retargeted without a new wait, and a
// resting one first waits in Update.
void GameCube::FallNLevel(int n) {
  if (_pendingDestroy || _destroying) {
    _xCo -= n;
  } else if (_falling) {
    _xCo -= n;
    StartFall();
  } else {
    _pendingFall = true;
    _pendingFallFrameCount = 0;
    _xCo -= n;
    StopSniff();
  }
  if (GameEngine* engine = Engine())
    engine->NotifyMoveCubes(_lastXTemp, _lastYTemp, this, _type, _xCo, _yCo);
  // These hold the cell last reported to the engine, so several falls before a landing each report
  // a move from the previous cell, not from the last resting place.
  _lastXTemp = _xCo;
  _lastYTemp = _yCo;
}

// MoveStep sends such a piece below the board, and Update lets it run even while the game is
// paused.
void GameCube::FallClear() {
  _moving = true;
  _fallingClear = true;
}

void GameCube::PendingDiamondGather() {
  _pendingDiamondFrameIndex = 0;
  _pendingDiamondGather = true;
}

void GameCube::DiamondGather() {
  // Keeps a diamond from being counted and reported twice while its object still waits to be
  // removed.
  if (_destroying) return;
  if (_type != 100) {
    Trace("DiamondGather on a piece of type " + std::to_string(_type));
    return;
  }
  GameEngine* engine = Engine();
  CountDiamondGone();
  GameObject* object = gameObject();
  if (gatherBulletTemplate && object != nullptr && object->parent() != nullptr) {
    // The bullet hangs from the piece's grandparent, since as a child it would go when the piece
    // is destroyed below.
    GameObject* bullet =
        object->scene().Instantiate(gatherBulletTemplate.get(), object->parent()->parent());
    Vec3 p = object->WorldPosition();
    p.z -= 0.1f;
    bullet->SetWorldPosition(p);
    bullet->SetLocalScale({1, 1, 1});
    if (GameObject* s = bullet->FindChild("s")) {
      if (auto* sprite = s->GetComponent<platform::Sprite>())
        sprite->spriteName = "CubeDiamondGather";
      s->SetDepth(50);
    }
  } else {
    GameTopBannerView* banner = GameTopBannerView::GetInstance();
    platform::Sprite* counter = banner != nullptr ? banner->_diamondSprite.get() : nullptr;
    LaunchGatherBullet("CubeDiamondGather", counter != nullptr ? counter->gameObject() : nullptr,
                       100, 0.1f);
  }
  _destroying = true;
  if (engine != nullptr) engine->NotifyCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY, false);
  if (_cubePowerObj && engine != nullptr && engine->_powerPanel) {
    GameObject* marker = _cubePowerObj.get();
    const Vec3 local = marker->localPosition();
    // The power marker moves to the panel before the piece is destroyed, so that it outlives it.
    marker->SetParent(engine->_powerPanel.get());
    marker->SetLocalPosition({local.x, local.y, 0});
  }
  if (object != nullptr) platform::Destroy(object);
}

// MoveStep applies the same factors itself, so change both together. An engine speed of 10 gives 3
// for a drag and 1.6 for a slow move.
float GameCube::MoveSpeed() const {
  GameEngine* engine = Engine();
  const float d = engine != nullptr ? engine->GetCubeMoveSpeed() : 0.0f;
  if (_fruitsDragFlag) return d * 0.3f;
  if (_fruitsMoveFlag) return d * 0.16f;
  return d;
}

void GameCube::Update() {
  GameEngine* engine = Engine();
  GameObject* object = gameObject();
  if (engine == nullptr || object == nullptr) return;

  // 1. Spinning obstacles.
  if (_blackHole && _blackHoleSize >= 1) {
    if (platform::Sprite* sprite = BackgroundSprite(); sprite != nullptr && sprite->gameObject()) {
      Vec3 e = sprite->gameObject()->localEulerAngles();
      // The spin slows as the hole fills: size 3 turns 45 degrees per second of frame time, size 1
      // only 15.
      e.z -= 15.0f * static_cast<float>(_blackHoleSize) * platform::Scene::kFrameSeconds;
      sprite->gameObject()->SetLocalEulerAngles(e);
    }
  }
  if (chainType == CHAIN_3) {
    if (platform::Sprite* chain = chainSprite.get(); chain != nullptr && chain->gameObject()) {
      Vec3 e = chain->gameObject()->localEulerAngles();
      e.z -= 45.0f * platform::Scene::kFrameSeconds;
      chain->gameObject()->SetLocalEulerAngles(e);
    }
  }
  if (GameObject* sparkle = _mineParticle.get()) {
    // The mine's sparkles twinkle round it.
    Vec3 e = sparkle->localEulerAngles();
    e.z += 30.0f * platform::Scene::kFrameSeconds;
    sparkle->SetLocalEulerAngles(e);
  }

  // A piece at rest with nothing pending: every step below waits on one of
  // these, and the board's questions before them change nothing.
  // Until one of them changes (each wakes the piece), nor does this Update,
  // unless the piece spins.
  if (!_pendingDiamondGather && !_pendingSlide && !_pendingDestroy && !_pendingFall && !_moving &&
      _sniff == SNIFF_TYPE_NONE) {
    // A spinning piece must stay awake because its turning is done above, in this method.
    if (!Spins()) Sleep();
    return;
  }

  // 2. Paused.
  if (engine->IsGamePause() && !_fallingClear) return;

  // 3. Splashes and flights hold the pieces.
  if (engine->SplashingCubes() || engine->HavePowerFlying() || engine->HaveEggFlying()) return;

  // 4. Off the board.
  if (_xCo < 0 || _yCo < 0) return;

  // 5. Diamond gather.
  if (_pendingDiamondGather) {
    ++_pendingDiamondFrameIndex;
    if (_pendingDiamondFrameIndex > DIAMOND_GATHER_PENDING_FRAMES) {
      _pendingDiamondGather = false;
      DiamondGather();
      // DiamondGather destroys the object, and the steps below must not go on with a dead piece.
      if (!IsAlive() || !object->IsAlive()) return;
    }
  }

  // 6. Slide.
  if (_pendingSlide) {
    // The index is tested before it is raised, so with no delay the slide happens on the fifteenth
    // frame that gets here. Paused or held frames do not count.
    if (_pendingSlideFrameIndex == _delayFrames + 14) {
      _pendingSlide = false;
      // The old cell is reported first; after the next two lines the notice would name the
      // destination.
      engine->NotifyCubeDestroyed(_xCo, _yCo, this, _xCo, _yCo, false);
      _xCo = _pendingSlideX;
      _yCo = _pendingSlideY;
      StartMove(1);
    }
    ++_pendingSlideFrameIndex;
  }

  // 7. Destruction.
  if (_pendingDestroy) {
    if (_pendingDestroyFrameCount == _delayFrames + 14) {
      // If the destruction is refused, the step back cancels the increment below, so the same
      // count comes up and it is tried again next frame.
      if (!NotifyDestroyed(false)) --_pendingDestroyFrameCount;
    }
    ++_pendingDestroyFrameCount;
    platform::Random& rng = platform::Random::Current();
    // The shake is measured from lastPosition, not from the current place, so it cannot drift. A
    // factor of 0.5 gives offsets from -2 to 1.5.
    const int a = rng.RangeInclusive(-4, 3), b = rng.RangeInclusive(-4, 3);
    if (object->IsAlive())
      object->SetLocalPosition({lastPosition.x + destroyingShakeFactor * static_cast<float>(a),
                                lastPosition.y + destroyingShakeFactor * static_cast<float>(b),
                                lastPosition.z});
    return;
  }

  // 8. Fall.
  if (_pendingFall) {
    ++_pendingFallFrameCount;
    if (_pendingFallFrameCount >= PENDING_FALL_FRAME_COUNT) {
      _pendingFall = false;
      StartFall();
    }
  }

  // 9. Travel.
  if (_moving && MoveStep()) return;

  // 10. Animation step.
  CheckSniff();
}

// Returns true only on the frame that finds the piece already at its target, which makes Update
// skip CheckSniff. The snap to the target happens on an earlier call, so landing is handled one
// call later.
bool GameCube::MoveStep() {
  GameEngine* engine = Engine();
  GameObject* object = gameObject();
  if (engine->HaveDestroyingCubes()) return false;
  Vec3 target = engine->GetCubePosition(_xCo, _yCo);
  if (_fallingClear) target.y = -400.0f;
  Vec3 p = object->localPosition();
  // Exact comparison works because the last step below assigns the target value instead of adding
  // to the position.
  if (p.x == target.x && p.y == target.y) {
    SniffFallJump();
    _fruitsDragFlag = false;
    _fruitsMoveFlag = false;
    _moving = false;
    _falling = false;
    _lastCOX = _xCo;
    _lastCOY = _yCo;
    // A piece dropped off the board settles in no cell, so the engine is not told of one.
    if (_fallingClear) {
      _fallingClear = false;
    } else {
      engine->CubeAtPosition(_xCo, _yCo, _type, this);
    }
    if (!_falled) {
      _falled = true;
      if (MusicManager* music = MusicManager::GetInstance())
        music->PlaySE(MusicManager::SE_CLIP_FALL_GROUND, 100, 2);
    }
    return true;
  }
  float speed = engine->GetCubeMoveSpeed();
  if (_fruitsDragFlag)
    speed *= 0.3f;
  else if (_fruitsMoveFlag)
    speed *= 0.16f;
  bool blocked = false;
  bool changed = false;
  if (p.y > target.y) {
    if (p.y - target.y <= speed) {
      p.y = target.y;
      changed = true;
    } else {
      const float below = engine->GetCubePosYWithTargetEx(_xCo - 1, _yCo);
      // A full step is refused unless it leaves more than one tile height above the piece below.
      // With height 80, below at 100 and p.y at 185, a speed of 10 gives 175, not over 180, so it
      // waits; a speed of 4 gives 181 and it moves. A value of zero or less sets no limit.
      if (below > 0 && !(p.y - speed > below + engine->tileHeight)) {
        blocked = true;
      } else {
        p.y -= speed;
        changed = true;
      }
    }
  } else if (p.y < target.y) {
    if (target.y - p.y <= speed)
      p.y = target.y;
    else
      p.y += speed;
    changed = true;
  }
  if (p.x != target.x) {
    if (std::fabs(target.x - p.x) <= speed) {
      p.x = target.x;
      // A piece held up by the one below makes no full sideways step either, only this last short
      // one.
      changed = true;
    } else if (!blocked) {
      p.x += target.x > p.x ? speed : -speed;
      changed = true;
    }
  }
  if (changed) {
    p.z = 0;
    object->SetLocalPosition(p);
    ShowOnlyOverBoard(*engine, *object, p);
  }
  return false;
}

// Hides the picture while it crosses a cell that is on the board but not valid. With 80 unit
// tiles, local (170, 250) is x 3, y 2, as x comes from the height.
void GameCube::ShowOnlyOverBoard(const GameEngine& engine, GameObject& object, const Vec3& local) {
  if (engine.tileWidth <= 0 || engine.tileHeight <= 0) return;
  const int x = static_cast<int>(std::floor(local.y / engine.tileHeight));
  const int y = static_cast<int>(std::floor(local.x / engine.tileWidth));
  // Above the board the clip of the panel hides it already.
  const bool hide = engine.OnBoard(x, y) && engine.NotValidCube(x, y);
  // Alpha is written only when the state changes, so other fades are not overwritten each frame.
  if (hide == _hiddenOverWall) return;
  _hiddenOverWall = hide;
  object.SetAlpha(hide ? 0.0f : 1.0f);
}
