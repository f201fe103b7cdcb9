#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

// A super-power beam: shoots from the all-of-type piece to one target
// piece, shrinks there and gives the target its power kind.
class SuperPowerScript : public platform::Behaviour {
 public:
  static constexpr float TWEEN_TIME = 0.3f;

  void Start() override;
  void MoveTweenCompleteHandle();
  void ScaleTweenCompleteHandle();

  const platform::Vec3& TargetPos() const { return targetPos; }
  void TargetPos(const platform::Vec3& v) { targetPos = v; }
  int PowerFlag() const { return powerFalg; }
  void PowerFlag(int v) { powerFalg = v; }
  platform::GameObject* CubeObj() const { return cubeObj.get(); }
  void CubeObj(platform::GameObject* v) { cubeObj = v; }

  platform::Vec3 targetPos;
  int powerFalg = 0;
  platform::Ref<platform::GameObject> cubeObj;
};
