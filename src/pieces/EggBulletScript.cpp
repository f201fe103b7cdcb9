/*
 * Flies a bullet to an egg chosen beforehand and lets that egg grow on arrival. FlyTo() and
 * SetType() have to be called before Start(), which reads both values. The `_inFlight` flag is the
 * source of the engine's count, so each change of it is followed by a recount over the scene.
 */
#include "pieces/EggBulletScript.h"

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"
#include "sound/MusicManager.h"

using platform::GameObject;

void EggBulletScript::FlyTo(GameCube* egg) {
  targetCubeObj = egg != nullptr ? egg->gameObject() : nullptr;
}

void EggBulletScript::Start() {
  GameObject* self = gameObject();
  _sprite = self->GetComponent<platform::Sprite>();
  if (platform::Sprite* sprite = _sprite.get()) {
    sprite->spriteName = targetType == 31 ? "cubeEgg1" : "cubeEgg2";
    sprite->MakePixelPerfect();
  }

  GameObject* target = targetCubeObj.get();
  // No flight has begun here, so the count is left alone and OnDestroy() will return early.
  if (target == nullptr) {
    platform::Destroy(self);
    return;
  }
  _inFlight = true;
  RecountFlights();
  platform::Tween::MoveTo(self, target->localPosition(), FLY_UP_TWEEN_TIME)
      .OnComplete([this] { FlyUpTweenCompleteHandle(); }, this);
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_SELECT_2, 100, 3);
}

void EggBulletScript::FlyUpTweenCompleteHandle() {
  // Landing and OnDestroy() both end the flight; whichever comes first clears the flag, and the
  // other then does nothing.
  if (!_inFlight) return;
  platform::Destroy(gameObject());
  if (GameObject* target = targetCubeObj.get()) {
    if (GameCube* egg = target->GetComponent<GameCube>()) egg->EggGrow();
  }
  // Cleared only after EggGrow(), so the flight is still counted while the egg grows.
  _inFlight = false;
  RecountFlights();
}

void EggBulletScript::OnDestroy() {
  // Destroyed before it landed (with its stage, say): the flight ends here.
  if (!_inFlight) return;
  // The flag has to drop before the recount, or this bullet could still be counted.
  _inFlight = false;
  RecountFlights();
}

int EggBulletScript::FlightsInProgress(const platform::Scene& scene) {
  int n = 0;
  for (platform::Behaviour* b : scene.Behaviours()) {
    if (auto* bullet = dynamic_cast<EggBulletScript*>(b); bullet != nullptr && bullet->_inFlight)
      ++n;
  }
  return n;
}

void EggBulletScript::RecountFlights() const {
  GameEngine* engine = GameEngine::GetInstance();
  GameObject* self = gameObject();
  if (engine == nullptr || engine->gameObject() == nullptr || self == nullptr) return;
  // Another game's engine keeps its own count.
  if (&engine->gameObject()->scene() != &self->scene()) return;
  engine->_flyEggNumber = FlightsInProgress(self->scene());
}
