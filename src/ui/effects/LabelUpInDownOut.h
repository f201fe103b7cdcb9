#pragma once

#include <string>

#include "platform/draw/Math.h"
#include "ui/effects/InHoldOutEffect.h"

// A text that drops in from above with a slight overshoot, holds, then
// swells while it fades and removes itself. The caller sets the text and
// depth before it starts.
class LabelUpInDownOut : public InHoldOutEffect {
 public:
  LabelUpInDownOut() : InHoldOutEffect(0.05f, 0.05f, 0.8f, 1.0f) {}
  void Start() override;

  void SetInTime(float seconds) { inTime = seconds; }
  void SetLastTime(float seconds) { lastTime = seconds; }
  float InYOffsetPos() const { return inYOffsetStarPos; }
  void SetInYOffsetPos(float offset) { inYOffsetStarPos = offset; }
  const std::string& LabelText() const { return labelText; }
  void SetLabelText(const std::string& text) { labelText = text; }
  int Depth() const { return depth; }
  void SetDepth(int d) { depth = d; }

  std::string labelText;
  int depth = 0;
  float inYOffsetStarPos = 400.0f;
  float thisScale = 1.0f;

 private:
  void Out(platform::Widget& widget) override;
  platform::Vec3 restScale_{1, 1, 1};
};
