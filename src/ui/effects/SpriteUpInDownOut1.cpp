/*
 * Dresses a sprite with the caller's picture and depth, lifts it above its resting place and lets
 * a tween bring it back while the inherited phases run.
 */
#include "ui/effects/SpriteUpInDownOut1.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"

void SpriteUpInDownOut1::Start() {
  platform::GameObject* o = gameObject();
  if (auto* sprite = GetComponent<platform::Sprite>()) {
    sprite->spriteName = spriteName;
    sprite->SetDepth(depth);
    // The picture is named first, since the size is taken from it.
    sprite->MakePixelPerfect();
    sprite->SetAlpha(startAlpha);
  }
  // Sized to its picture: the scale it was made with no longer matters.
  o->SetLocalScale({1, 1, 1});
  const platform::Vec3 rest = o->localPosition();
  o->SetLocalPosition({rest.x, rest.y + inYOffsetStarPos, rest.z});
  platform::Tween::MoveTo(o, rest, inTime).SetEase(platform::Ease::EaseOutBack);
  StartPhases();
}
