#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

// A sprite text that drops in from above with a slight overshoot, holds,
// then sinks while it fades and removes itself.
class SpriteUpInDownOut1 : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;

  std::string spriteName;
  int depth = 0;
  float inYOffsetStarPos = 400.0f;
  float startAlpha = 0.05f;
  float alphaStep = 0.05f;
  float outAlphaStep = 0.06f;
  float inTime = 0.8f;
  float lastTime = 1.0f;
  int currentState = 1;

 private:
  float age_ = 0.0f;
};
