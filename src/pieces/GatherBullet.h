#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
}  // namespace platform

// A gathered piece flying to its counter on the top banner; it counts
// toward the stage's target when it arrives, 40 steps after it was made.
// It homes in on the counter in world space, shrinking on the way.
class GatherBullet : public platform::Behaviour {
 public:
  static constexpr int FLY_FRAMES = 40;
  static constexpr float SPEED_FACTER_STEP = 0.004f;

  void Start() override;
  void Update() override;

  // The banner widget it flies to, and the type it counts.
  platform::Ref<platform::GameObject> targetTransform;
  int cubeType = 0;
  int _frames = 0;
  float _speedFacter = 0.0f;
};
