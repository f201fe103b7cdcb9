#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}  // namespace platform

// A power light: four spinning, pulsing lights that rise from a power
// piece, drop onto a random fruit and make it a power piece of their kind.
class CubePowerScript : public platform::Behaviour {
 public:
  static constexpr float LIGHT_1_SPEED = 50.0f;
  static constexpr float LIGHT_2_SPEED = -30.0f;
  static constexpr float SCALE_TWEEN_TIME_3 = 0.8f;
  static constexpr float FLY_UP_TWEEN_TIME = 1.8f;
  static constexpr float FLY_DOWN_TWEEN_TIME = 0.2f;
  static constexpr float FLY_OFFSET_Y = 100.0f;

  void Start() override;
  void Update() override;

  void PowerType(int v) { _powerType = v; }
  void FlyToRandomFruit();
  void FlyToRandomFruitEx();
  void ScaleTweenCompleteHandle1();
  void ScaleTweenCompleteHandle2();
  void FlyUpTweenCompleteHandle();
  virtual void FlyDownTweenCompleteHandle();

  platform::Ref<platform::Sprite> spriteLight1;
  platform::Ref<platform::Sprite> spriteLight2;
  platform::Ref<platform::Sprite> spriteLight3;
  platform::Ref<platform::Sprite> spriteLight4;
  platform::Vec3 sprite3OrigScale{1, 1, 1};
  platform::Vec3 sprite4OrigScale{1, 1, 1};
  platform::Vec3 sprite4OrigRotation;
  int _powerType = 0;
  platform::Ref<platform::GameObject> targetCubeObj;

 protected:
  void FindLights();
  // Flight start after the look-up: depths, the rise to `riseY`.
  void StartFlight(float riseY, bool lookedUp);
  void Pulse(float scale3, float scale4, bool first);
  // The light depths of the start step.
  virtual void StartDepths();
};
