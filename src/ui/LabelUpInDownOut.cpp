/*
 * Start places the label and launches a tween and a timer coroutine; the coroutine moves
 * currentState on, and Update reads it to fade in or out. The phases run on seconds, the fades on
 * frames.
 */
#include "ui/LabelUpInDownOut.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

void LabelUpInDownOut::Start() {
  platform::GameObject* o = gameObject();
  if (auto* label = GetComponent<platform::Label>()) {
    label->text = labelText;
    label->SetDepth(depth);
    label->MakePixelPerfect();
    label->SetAlpha(startAlpha);
  }
  restScale_ = o->localScale();
  // The resting place is read before the label is lifted, as the tween needs it for its goal.
  const platform::Vec3 rest = o->localPosition();
  o->SetLocalPosition({rest.x, rest.y + inYOffsetStarPos, rest.z});
  platform::Tween::MoveTo(o, rest, inTime).SetEase(platform::Ease::EaseOutBack);
  StartCoroutine(PhaseCo());
}

platform::Routine LabelUpInDownOut::PhaseCo() {
  currentState = 1;
  co_await platform::WaitSeconds(inTime);
  currentState = 2;
  co_await platform::WaitSeconds(lastTime);
  currentState = 3;
}

void LabelUpInDownOut::Update() {
  auto* label = GetComponent<platform::Label>();
  if (label == nullptr) return;
  if (currentState < 3) {
    if (label->alpha() <= 1.0f) label->SetAlpha(label->alpha() + alphaStep);
    return;
  }
  // At the default steps, alpha 1 is gone after 17 frames, with the scale near 1.85.
  thisScale += 0.05f;
  gameObject()->SetLocalScale(restScale_ * thisScale);
  label->SetAlpha(label->alpha() - outAlphaStep);
  if (label->alpha() <= 0.0f) platform::Destroy(gameObject());
}
