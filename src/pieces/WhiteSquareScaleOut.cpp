/*
 * Scales from the size kept at Start instead of compounding, so growth is linear: the fifth update
 * gives 1.2 times the size at alpha 0.8.
 */
#include "pieces/WhiteSquareScaleOut.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"

void WhiteSquareScaleOut::Start() { origScale_ = gameObject()->localScale(); }

void WhiteSquareScaleOut::Update() {
  scaleAmt += SCALE_STEP;
  alphaAmt -= ALPHA_STEP;
  platform::GameObject* o = gameObject();
  o->SetLocalScale(origScale_ * scaleAmt);
  if (auto* sprite = GetComponent<platform::Sprite>()) sprite->SetAlpha(alphaAmt);
  if (alphaAmt <= 0.0f) platform::Destroy(o);
}
