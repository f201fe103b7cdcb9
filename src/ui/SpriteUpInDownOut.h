#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"

// A picture that drops in from a little above with a slight overshoot,
// holds briefly, then sinks while it fades and removes itself.
class SpriteUpInDownOut : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;

  float inYOffsetStarPos = 120.0f;
  float startAlpha = 0.1f;
  float alphaStep = 0.1f;
  float outAlphaStep = 0.06f;
  float inTime = 0.33f;
  float lastTime = 0.7f;
  int currentState = 1;  // 1 in, 2 hold, 3 out

 private:
  platform::Routine PhaseCo();
};
