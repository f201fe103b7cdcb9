#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"

// A splash-time bullet: flies from the top banner to a fruit's cell in even
// steps and sets off a row and a column strike there.
class SplashTimeBulletScript : public platform::Behaviour {
 public:
  static constexpr int FLY_FRAMES = 10;

  void Update() override;
  void SetTarget(int x, int y);

  int _targetX = 0;
  int _targetY = 0;
  int frameIndex = 0;
  platform::Vec3 targetPos;
  platform::Vec3 stepAmt;
};
