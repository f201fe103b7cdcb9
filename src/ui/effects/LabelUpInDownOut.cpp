/*
 * Drops a text from above its resting place, then leaves the timing to the shared phases, whose
 * exit it replaces with a swelling fade.
 */
#include "ui/effects/LabelUpInDownOut.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"

void LabelUpInDownOut::Start() {
  platform::GameObject* o = gameObject();
  if (auto* label = GetComponent<platform::Label>()) {
    label->text = labelText;
    label->SetDepth(depth);
    label->MakePixelPerfect();
    label->SetAlpha(startAlpha);
  }
  // Out multiplies this kept scale by a growing thisScale; multiplying the current scale instead
  // would compound from frame to frame.
  restScale_ = o->localScale();
  const platform::Vec3 rest = o->localPosition();
  o->SetLocalPosition({rest.x, rest.y + inYOffsetStarPos, rest.z});
  platform::Tween::MoveTo(o, rest, inTime).SetEase(platform::Ease::EaseOutBack);
  StartPhases();
}

void LabelUpInDownOut::Out(platform::Widget& widget) {
  // A text swells in place as it fades.
  thisScale += 0.05f;
  gameObject()->SetLocalScale(restScale_ * thisScale);
  widget.SetAlpha(widget.alpha() - outAlphaStep);
  if (widget.alpha() <= 0.0f) platform::Destroy(gameObject());
}
