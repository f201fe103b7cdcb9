/*
 * Pops a sprite up from scale 0.05 to 100 by a tween, while the inherited Update brightens it and
 * later sinks and fades it.
 */
#include "ui/effects/SpriteScaleInDownOut.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"

void SpriteScaleInDownOut::Start() {
  platform::GameObject* o = gameObject();
  if (auto* sprite = GetComponent<platform::Sprite>()) sprite->SetAlpha(startAlpha);
  o->SetLocalScale({0.05f, 0.05f, 1.0f});
  platform::Tween::ScaleTo(o, {ORIG_ALPHA_W, ORIG_ALPHA_H, 1.0f}, inTime)
      .SetEase(platform::Ease::EaseOutBack);
  StartPhases();
}
