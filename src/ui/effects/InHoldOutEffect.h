#pragma once

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Widget;
}

// The life the drop-in and pop-up effects share: in for inTime, held for
// lastTime, then out (states 1, 2, 3). While in or held, the widget's alpha
// rises by alphaStep a frame; once out, each frame calls Out, which by
// default sinks the object a unit and fades it by outAlphaStep until it is
// gone.
class InHoldOutEffect : public platform::Behaviour {
 public:
  void Update() override;

  float startAlpha;
  float alphaStep;
  float outAlphaStep = 0.06f;
  float inTime;
  float lastTime;
  int currentState = 1;  // 1 in, 2 hold, 3 out

 protected:
  InHoldOutEffect(float startAlpha, float alphaStep, float inTime, float lastTime)
      : startAlpha(startAlpha), alphaStep(alphaStep), inTime(inTime), lastTime(lastTime) {}
  // Called by Start once the entry is under way.
  void StartPhases() { StartCoroutine(PhaseCo()); }
  virtual void Out(platform::Widget& widget);

 private:
  platform::Routine PhaseCo();
};
