#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class GameCube;

// A rescue credit on its way to a trapped fruit, moving in its parent's
// local space. It speeds up every step, so it always arrives; it adds its
// credit only if the fruit is still trapped then.
class FruitTrappedBulletScript : public platform::Behaviour {
 public:
  static constexpr float LIGHT_1_SPEED = 50.0f;
  static constexpr float LIGHT_2_SPEED = -30.0f;

  void Start() override;
  void Update() override;
  void FlyToFruit(platform::GameObject* fruit) { targetCubeObj = fruit; }

  platform::Ref<platform::Sprite> spriteLight1, spriteLight2, spriteLight3;
  platform::Ref<platform::GameObject> targetCubeObj;
  // Units per second.
  float speed = 0.0f;
  float SPPED_STEP_PER_FRAME = 1.0f;
  float SPPED_STEP_PER_FRAME_ACC = 0.3f;

 private:
  static void AddCredit(GameCube& fruit);
};
