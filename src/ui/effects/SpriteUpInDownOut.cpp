#include "ui/effects/SpriteUpInDownOut.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"

void SpriteUpInDownOut::Start() {
  platform::GameObject* o = gameObject();
  if (auto* sprite = GetComponent<platform::Sprite>()) {
    sprite->MakePixelPerfect();
    sprite->SetAlpha(startAlpha);
    // Sized to its picture: the scale it was made with no longer matters.
    o->SetLocalScale({1, 1, 1});
  }
  const platform::Vec3 rest = o->localPosition();
  o->SetLocalPosition({rest.x, rest.y + inYOffsetStarPos, rest.z});
  platform::Tween::MoveTo(o, rest, inTime).SetEase(platform::Ease::EaseOutBack);
  StartPhases();
}
