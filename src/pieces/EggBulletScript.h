#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class GameCube;

// A destroyed egg on its way to the egg that grows; on arrival that egg
// grows one grade.
class EggBulletScript : public platform::Behaviour {
 public:
  static constexpr float FLY_UP_TWEEN_TIME = 0.5f;

  void Start() override;
  void OnDestroy() override;
  void FlyTo(GameCube* egg);
  void SetType(int t) { targetType = t; }
  void FlyUpTweenCompleteHandle();

  platform::Ref<platform::Sprite> _sprite;
  platform::Ref<platform::GameObject> targetCubeObj;
  int targetType = 31;
};
