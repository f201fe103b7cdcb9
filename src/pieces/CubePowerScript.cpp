/*
 * Runs two independent motions on a light object: a pulse of two child sprites that restarts
 * itself from its completion handlers, and a flight of the whole object. A flight goes from
 * FlyToRandomFruit() or FlyToRandomFruitEx() through StartFlight() to FlyUpTweenCompleteHandle(),
 * which picks the fruit, and ends in FlyDownTweenCompleteHandle(), which powers it up. The engine
 * is told when the flight starts and when it lands on a target that is still there.
 */
#include "pieces/CubePowerScript.h"

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"
#include "platform/widgets/Sprite.h"

using platform::Ease;
using platform::GameObject;
using platform::Tween;
using platform::Vec3;

namespace {

platform::Sprite* Light(GameObject* object, const char* name) {
  GameObject* child = object != nullptr ? object->FindChild(name) : nullptr;
  return child != nullptr ? child->GetComponent<platform::Sprite>() : nullptr;
}

GameObject* ObjectOf(const platform::Ref<platform::Sprite>& s) {
  return s ? s->gameObject() : nullptr;
}

void Turn(const platform::Ref<platform::Sprite>& s, float degrees) {
  if (GameObject* o = ObjectOf(s)) {
    Vec3 e = o->localEulerAngles();
    e.z += degrees;
    o->SetLocalEulerAngles(e);
  }
}

void SetDepth(const platform::Ref<platform::Sprite>& s, int depth) {
  if (platform::Sprite* sprite = s.get()) sprite->SetDepth(depth);
}

}  // namespace

// A missing child leaves its reference empty, and the later steps skip empty references.
void CubePowerScript::FindLights() {
  GameObject* object = gameObject();
  spriteLight1 = Light(object, "powerLight1");
  spriteLight2 = Light(object, "powerLight2");
  spriteLight3 = Light(object, "powerLight3");
  spriteLight4 = Light(object, "powerLight4");
}

void CubePowerScript::StartDepths() {
  SetDepth(spriteLight1, 0);
  SetDepth(spriteLight2, 0);
  SetDepth(spriteLight3, 0);
  SetDepth(spriteLight4, 1);
  if (platform::Sprite* s = spriteLight4.get()) s->SetAlpha(0.0f);
}

void CubePowerScript::Start() {
  FindLights();
  StartDepths();
  // Each pulse scales from these saved values, not from the current scale, so errors do not build
  // up over the cycles. They have to be taken before the first Pulse().
  if (GameObject* o = ObjectOf(spriteLight3)) sprite3OrigScale = o->localScale();
  if (GameObject* o = ObjectOf(spriteLight4)) {
    sprite4OrigScale = o->localScale();
    sprite4OrigRotation = o->localEulerAngles();
  }
  Pulse(1.2f, 0.82f, true);
}

// Each pulse leads to its opposite: factors 1.2 and 0.82 are followed by 0.8 and 0.7, then back,
// 0.8 s each way. Only the tween of light 3 carries the completion callback, so without that light
// the cycle ends after one step.
void CubePowerScript::Pulse(float scale3, float scale4, bool first) {
  if (GameObject* o = ObjectOf(spriteLight3)) {
    Tween::ScaleTo(o, sprite3OrigScale * scale3, SCALE_TWEEN_TIME_3)
        .SetEase(Ease::Linear)
        .OnComplete(
            [this, first] {
              if (first)
                ScaleTweenCompleteHandle1();
              else
                ScaleTweenCompleteHandle2();
            },
            this);
  }
  if (GameObject* o = ObjectOf(spriteLight4))
    Tween::ScaleTo(o, sprite4OrigScale * scale4, SCALE_TWEEN_TIME_3).SetEase(Ease::Linear);
}

void CubePowerScript::ScaleTweenCompleteHandle1() { Pulse(0.8f, 0.7f, false); }
void CubePowerScript::ScaleTweenCompleteHandle2() { Pulse(1.2f, 0.82f, true); }

void CubePowerScript::Update() {
  const float dt = platform::Time::DeltaTime();
  // The speeds are degrees per second with opposite signs, so the two lights turn against each
  // other.
  Turn(spriteLight1, LIGHT_1_SPEED * dt);
  Turn(spriteLight2, LIGHT_2_SPEED * dt);
}

// With `lookedUp` true the stored light references are used as they are, so they must have been
// found by then; with false they are looked up again first.
void CubePowerScript::StartFlight(float riseY, bool lookedUp) {
  if (!lookedUp) FindLights();
  SetDepth(spriteLight1, 60);
  SetDepth(spriteLight2, 60);
  SetDepth(spriteLight3, 60);
  if (platform::Sprite* s = spriteLight4.get()) {
    s->SetAlpha(0.0f);
    if (GameObject* o = s->gameObject()) o->SetLocalEulerAngles(sprite4OrigRotation);
  }
  if (GameEngine* engine = GameEngine::GetInstance()) engine->NotifyCubePowerFlyStarted();
  GameObject* object = gameObject();
  Tween::ScaleTo(object, {0.8f, 0.8f, 0.8f}, 0.8f).SetEase(Ease::Linear);
  Vec3 target = object->localPosition();
  // Only y changes, so the light moves straight up or down from where it is.
  target.y = riseY;
  Tween::MoveTo(object, target, FLY_UP_TWEEN_TIME)
      .SetEase(Ease::Linear)
      .OnComplete([this] { FlyUpTweenCompleteHandle(); }, this);
}

void CubePowerScript::FlyToRandomFruit() {
  GameEngine* engine = GameEngine::GetInstance();
  const float y = gameObject()->localPosition().y;
  // With tiles of 80 and a panel at y 0 the limit below is 660: from y 700 the light goes to 600,
  // from y 300 to 400.
  float panelY = 0.0f;
  float tileH = 80.0f;
  if (engine != nullptr) {
    tileH = engine->tileHeight;
    if (GameObject* panel = engine->GamePanel()) panelY = panel->localPosition().y;
  }
  // Near the top the light dips instead of rising off the board.
  const float rise = y > 9 * tileH - panelY - 60 ? y - FLY_OFFSET_Y : y + FLY_OFFSET_Y;
  StartFlight(rise, false);
}

void CubePowerScript::FlyToRandomFruitEx() {
  GameEngine* engine = GameEngine::GetInstance();
  // Top row 5 with tiles of 80 gives 400, so the flight aims for y 300.
  const float top = engine != nullptr ? engine->tileHeight * engine->CurrentTopRow() : 0.0f;
  platform::Log::Write(GameEngine::LOG_PREFIX, "power light flies to the top row");
  StartFlight(top - FLY_OFFSET_Y, true);
}

void CubePowerScript::FlyUpTweenCompleteHandle() {
  GameEngine* engine = GameEngine::GetInstance();
  int x = 0, y = 0;
  // The fruit is chosen only now, at the end of the first leg, so the choice fits the board of
  // this moment. With no fruit to go to, the object is removed and the second leg never starts.
  GameCube* fruit = engine != nullptr ? engine->GetARandomFruit(x, y) : nullptr;
  targetCubeObj = fruit != nullptr ? fruit->gameObject() : nullptr;
  GameObject* object = gameObject();
  if (!targetCubeObj) {
    platform::Destroy(object);
    return;
  }
  // A target exists only if the engine supplied it, so `engine` cannot be null here.
  Tween::MoveTo(object, engine->GetCubePosition(x, y), FLY_DOWN_TWEEN_TIME)
      .SetEase(Ease::Linear)
      .OnComplete([this] { FlyDownTweenCompleteHandle(); }, this);
  // This takes 0.8 s but the drop only 0.2 s, so at landing the scale has gone from 0.8 to about
  // 0.85.
  Tween::ScaleTo(object, {1, 1, 1}, 0.8f).SetEase(Ease::Linear);
}

void CubePowerScript::FlyDownTweenCompleteHandle() {
  // The reference is read again because the fruit may have gone during the drop; then no piece is
  // powered up.
  if (GameObject* target = targetCubeObj.get()) {
    if (auto* cube = target->GetComponent<GameCube>()) cube->NotifyCubePowerGenEx(_powerType);
    if (GameEngine* engine = GameEngine::GetInstance()) engine->NotifyCubePowerFlyStopped();
  }
  GameObject* object = gameObject();
  // Gone within this step, so nothing more of it is drawn.
  object->SetActive(false);
  platform::Destroy(object);
}
