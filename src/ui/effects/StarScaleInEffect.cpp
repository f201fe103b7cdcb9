/*
 * Shrinks a star by a fixed step a frame and reports to the stage-pass window on the frame it
 * lands.
 */
#include "ui/effects/StarScaleInEffect.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"
#include "ui/windows/StagePassPanel.h"

void StarScaleInEffect::Update() {
  scaleAmt -= SCALE_STEP;
  // Alpha runs against scale: at scale 3 it is 0, at 2 it is 0.5 and at 1 it is full.
  alphaAmt = (3.0f - scaleAmt) * 0.5f;
  platform::GameObject* o = gameObject();
  if (scaleAmt <= 1.0f) {
    if (StagePassPanel* panel = StagePassPanel::GetInstance()) panel->StageStarScaleFinish();
    platform::Destroy(o);
  }
  // The landing frame still draws, slightly under size.
  if (auto* sprite = GetComponent<platform::Sprite>()) sprite->SetAlpha(alphaAmt);
  o->SetLocalScale(_targetScale * scaleAmt);
}
