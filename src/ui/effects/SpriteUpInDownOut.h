#pragma once

#include "ui/effects/InHoldOutEffect.h"

// A picture that drops in from a little above with a slight overshoot,
// holds briefly, then sinks while it fades and removes itself.
class SpriteUpInDownOut : public InHoldOutEffect {
 public:
  SpriteUpInDownOut() : InHoldOutEffect(0.1f, 0.1f, 0.33f, 0.7f) {}
  void Start() override;

  float inYOffsetStarPos = 120.0f;
};
