#pragma once

#include "platform/scene/Behaviour.h"

// The ring that grows over a bomb piece as it fires, then goes.
class BombPowerScript : public platform::Behaviour {
 public:
  static constexpr float TWEEN_TIME = 0.3f;

  void Start() override;
  void ScaleTweenCompleteHandle();
  int TargetMatrix() const { return targetMatrix; }
  void TargetMatrix(int v) { targetMatrix = v; }

  int targetMatrix = 3;
};
