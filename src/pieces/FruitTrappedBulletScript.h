#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

// A rescue credit on its way to a trapped fruit; it speeds up every step,
// so it always arrives.
class FruitTrappedBulletScript : public platform::Behaviour {
 public:
  static constexpr float LIGHT_1_SPEED = 50.0f;
  static constexpr float LIGHT_2_SPEED = -30.0f;

  void Start() override;
  void Update() override;
  void FlyToFruit(platform::GameObject* fruit);

  platform::Ref<platform::Sprite> spriteLight1, spriteLight2, spriteLight3;
  platform::Ref<platform::GameObject> targetCubeObj;
  float speed = 0.0f;
  float SPPED_STEP_PER_FRAME = 1.0f;
  float SPPED_STEP_PER_FRAME_ACC = 0.3f;
};
