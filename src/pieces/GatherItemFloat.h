#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"

// Lets a picture drift around its place: it eases toward a random point
// at most 12 units off on each axis and picks a new one every 200 steps.
class GatherItemFloat : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;

  platform::Vec3 orignalPosition;
  platform::Vec3 targetPosition;
  platform::Vec3 moveAmt;
  int FLOAT_FRAME_COUNT = 200;
  int frameIndex = 0;
  int X_MAX = 12;
  int Y_MAX = 12;

 private:
  void PickTarget();
};
