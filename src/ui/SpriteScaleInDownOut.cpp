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
  StartCoroutine(PhaseCo());
}

platform::Routine SpriteScaleInDownOut::PhaseCo() {
  currentState = 1;
  co_await platform::WaitSeconds(inTime);
  currentState = 2;
  co_await platform::WaitSeconds(lastTime);
  currentState = 3;
}

void SpriteScaleInDownOut::Update() {
  auto* sprite = GetComponent<platform::Sprite>();
  if (sprite == nullptr) return;
  if (currentState < 3) {
    if (sprite->alpha() <= 1.0f) sprite->SetAlpha(sprite->alpha() + alphaStep);
    return;
  }
  platform::GameObject* o = gameObject();
  const platform::Vec3 p = o->localPosition();
  o->SetLocalPosition({p.x, p.y - 1.0f, p.z});
  sprite->SetAlpha(sprite->alpha() - outAlphaStep);
  if (sprite->alpha() <= 0.0f) platform::Destroy(o);
}
