/*
 * Grows and fades a star by fixed steps a frame, measured from the scale it had at Start.
 */
#include "ui/effects/StarScaleOutEffect.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"

void StarScaleOutEffect::Start() { origScale_ = gameObject()->localScale(); }

void StarScaleOutEffect::Update() {
  // From 1, 25 steps of 0.1 reach 3.5.
  scaleAmt += SCALE_STEP;
  alphaAmt -= ALPHA_STEP;
  platform::GameObject* o = gameObject();
  if (alphaAmt <= 0.0f) platform::Destroy(o);
  o->SetLocalScale(origScale_ * scaleAmt);
  if (auto* sprite = GetComponent<platform::Sprite>()) sprite->SetAlpha(alphaAmt);
}
