#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"

// A star of the stage-pass window that shrinks from three times its size
// onto its place while it brightens, then tells the window it has landed
// and removes itself.
class StarScaleInEffect : public platform::Behaviour {
 public:
  static constexpr float SCALE_STEP = 0.1f;

  void Update() override;

  const platform::Vec3& TargetScale() const { return _targetScale; }
  void SetTargetScale(const platform::Vec3& scale) { _targetScale = scale; }

  float scaleAmt = 3.0f;
  float alphaAmt = 0.0f;

 private:
  platform::Vec3 _targetScale{1, 1, 1};
};
