#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Routine.h"

// A text that drops in from above with a slight overshoot, holds, then
// swells while it fades and removes itself. The caller sets the text and
// depth before it starts.
class LabelUpInDownOut : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;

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
  float startAlpha = 0.05f;
  float alphaStep = 0.05f;
  float outAlphaStep = 0.06f;
  float inTime = 0.8f;
  float lastTime = 1.0f;
  float thisScale = 1.0f;
  int currentState = 1;  // 1 in, 2 hold, 3 out

 private:
  platform::Routine PhaseCo();

  platform::Vec3 restScale_{1, 1, 1};
};
