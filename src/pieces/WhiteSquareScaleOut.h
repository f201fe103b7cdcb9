#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"

// The square that flashes over a changed counter: grows to twice its size
// while it fades over 25 frames, then removes itself.
class WhiteSquareScaleOut : public platform::Behaviour {
 public:
  static constexpr float SCALE_STEP = 0.04f;
  static constexpr float ALPHA_STEP = 0.04f;

  void Start() override;
  void Update() override;

  float scaleAmt = 1.0f;
  float alphaAmt = 1.0f;

 private:
  platform::Vec3 origScale_{1, 1, 1};
};
