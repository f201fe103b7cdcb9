/*
 * Runs a widget's entry, hold and exit on two clocks: a coroutine moves currentState on by
 * seconds, while Update changes alpha once a frame, so the fade's speed follows the frame rate.
 */
#include "ui/effects/InHoldOutEffect.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Widget.h"

platform::Routine InHoldOutEffect::PhaseCo() {
  currentState = 1;
  co_await platform::WaitSeconds(inTime);
  currentState = 2;
  co_await platform::WaitSeconds(lastTime);
  currentState = 3;
}

void InHoldOutEffect::Update() {
  auto* widget = GetComponent<platform::Widget>();
  if (widget == nullptr) return;
  if (currentState < 3) {
    // The test comes before the step, so the value passed can exceed 1 by up to alphaStep.
    if (widget->alpha() <= 1.0f) widget->SetAlpha(widget->alpha() + alphaStep);
    return;
  }
  Out(*widget);
}

void InHoldOutEffect::Out(platform::Widget& widget) {
  platform::GameObject* o = gameObject();
  const platform::Vec3 p = o->localPosition();
  o->SetLocalPosition({p.x, p.y - 1.0f, p.z});
  widget.SetAlpha(widget.alpha() - outAlphaStep);
  if (widget.alpha() <= 0.0f) platform::Destroy(o);
}
