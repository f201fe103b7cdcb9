#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Routine.h"

// A sprite text that drops in from above with a slight overshoot, holds,
// then sinks while it fades and removes itself. The caller names the
// picture and depth before it starts.
class SpriteUpInDownOut1 : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;

  void SetInTime(float seconds) { inTime = seconds; }
  void SetLastTime(float seconds) { lastTime = seconds; }
  float InYOffsetPos() const { return inYOffsetStarPos; }
  void SetInYOffsetPos(float offset) { inYOffsetStarPos = offset; }
  const std::string& SpriteName() const { return spriteName; }
  void SetSpriteName(const std::string& name) { spriteName = name; }
  int Depth() const { return depth; }
  void SetDepth(int d) { depth = d; }

  std::string spriteName;
  int depth = 0;
  float inYOffsetStarPos = 400.0f;
  float startAlpha = 0.05f;
  float alphaStep = 0.05f;
  float outAlphaStep = 0.06f;
  float inTime = 0.8f;
  float lastTime = 1.0f;
  int currentState = 1;  // 1 in, 2 hold, 3 out

 private:
  platform::Routine PhaseCo();
};
