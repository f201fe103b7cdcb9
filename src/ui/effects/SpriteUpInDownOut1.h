#pragma once

#include <string>

#include "platform/draw/Math.h"
#include "ui/effects/InHoldOutEffect.h"

// A sprite text that drops in from above with a slight overshoot, holds,
// then sinks while it fades and removes itself. The caller names the
// picture and depth before it starts.
class SpriteUpInDownOut1 : public InHoldOutEffect {
 public:
  SpriteUpInDownOut1() : InHoldOutEffect(0.05f, 0.05f, 0.8f, 1.0f) {}
  void Start() override;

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
};
