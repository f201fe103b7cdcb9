/*
 * SetTarget derives a fixed step from the bullet's current local position, so the bullet must be
 * placed before the call. Update adds that step and, once the count passes FLY_FRAMES, reports the
 * cell and destroys the object.
 */
#include "pieces/SplashTimeBulletScript.h"

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void SplashTimeBulletScript::SetTarget(int x, int y) {
  _targetX = x;
  _targetY = y;
  const GameEngine* engine = GameEngine::GetInstance();
  if (engine != nullptr) targetPos = engine->GetCubePosition(x, y);
  stepAmt = (targetPos - gameObject()->localPosition()) * (1.0f / FLY_FRAMES);
}

void SplashTimeBulletScript::Update() {
  platform::GameObject* object = gameObject();
  object->SetLocalPosition(object->localPosition() + stepAmt);
  if (frameIndex > FLY_FRAMES) {
    if (GameEngine* engine = GameEngine::GetInstance()) engine->NotifySplashAt(_targetX, _targetY);
    platform::Destroy(object);
  }
  ++frameIndex;
}
