/*
 * Shows the picture as a faint speck, tweens it up to full size over inTime, then calls
 * StartPhases once the tween is under way.
 */
#include "ui/SpriteScaleInDownOut.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

void SpriteScaleInDownOut::Start() {
  platform::GameObject* o = gameObject();
  if (auto* sprite = GetComponent<platform::Sprite>()) sprite->SetAlpha(startAlpha);
  o->SetLocalScale({0.05f, 0.05f, 1.0f});
  platform::Tween::ScaleTo(o, {ORIG_ALPHA_W, ORIG_ALPHA_H, 1.0f}, inTime)
      .SetEase(platform::Ease::EaseOutBack);
  StartPhases();
}
