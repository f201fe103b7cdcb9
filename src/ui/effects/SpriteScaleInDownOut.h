#pragma once

#include "ui/effects/InHoldOutEffect.h"

// A picture that pops up from a speck to full size with a slight
// overshoot, holds, then sinks while it fades and removes itself.
class SpriteScaleInDownOut : public InHoldOutEffect {
 public:
  SpriteScaleInDownOut() : InHoldOutEffect(0.2f, 0.1f, 0.333f, 0.6f) {}
  // The full size, as a scale of the unit-sized sprite.
  static constexpr float ORIG_ALPHA_W = 100.0f;
  static constexpr float ORIG_ALPHA_H = 100.0f;

  void Start() override;
};
