#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"

// The burst of a newly full star: grows to 3.5 times its size while it
// fades over 25 frames, then removes itself.
class StarScaleOutEffect : public platform::Behaviour {
 public:
  static constexpr float SCALE_STEP = 0.1f;
  static constexpr float ALPHA_STEP = 0.04f;

  void Start() override;
  void Update() override;

  float scaleAmt = 1.0f;
  float alphaAmt = 1.0f;

 private:
  platform::Vec3 origScale_{1, 1, 1};
};
