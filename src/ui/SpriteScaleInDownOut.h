#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"

// A picture that pops up from a speck to full size with a slight
// overshoot, holds, then sinks while it fades and removes itself.
class SpriteScaleInDownOut : public platform::Behaviour {
 public:
  // The full size, as a scale of the unit-sized sprite.
  static constexpr float ORIG_ALPHA_W = 100.0f;
  static constexpr float ORIG_ALPHA_H = 100.0f;

  void Start() override;
  void Update() override;

  float startAlpha = 0.2f;
  float alphaStep = 0.1f;
  float outAlphaStep = 0.06f;
  float inTime = 0.333f;
  float lastTime = 0.6f;
  int currentState = 1;  // 1 in, 2 hold, 3 out

 private:
  platform::Routine PhaseCo();
};
