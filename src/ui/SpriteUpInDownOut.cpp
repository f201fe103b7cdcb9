/*
 * Start places the picture above its resting place and tweens it down while PhaseCo moves
 * currentState on by time. Update reads that state to fade the picture in, or to sink it and
 * destroy the object.
 */
#include "ui/SpriteUpInDownOut.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

void SpriteUpInDownOut::Start() {
  platform::GameObject* o = gameObject();
  if (auto* sprite = GetComponent<platform::Sprite>()) {
    sprite->MakePixelPerfect();
    sprite->SetAlpha(startAlpha);
    // Sized to its picture: the scale it was made with no longer matters.
    o->SetLocalScale({1, 1, 1});
  }
  // Read before the offset is added, so the tween ends where the object was placed.
  const platform::Vec3 rest = o->localPosition();
  o->SetLocalPosition({rest.x, rest.y + inYOffsetStarPos, rest.z});
  platform::Tween::MoveTo(o, rest, inTime).SetEase(platform::Ease::EaseOutBack);
  StartCoroutine(PhaseCo());
}

platform::Routine SpriteUpInDownOut::PhaseCo() {
  currentState = 1;
  co_await platform::WaitSeconds(inTime);
  currentState = 2;
  co_await platform::WaitSeconds(lastTime);
  currentState = 3;
}

void SpriteUpInDownOut::Update() {
  auto* sprite = GetComponent<platform::Sprite>();
  if (sprite == nullptr) return;
  if (currentState < 3) {
    // Fading goes by Update calls, while the phases go by seconds.
    if (sprite->alpha() <= 1.0f) sprite->SetAlpha(sprite->alpha() + alphaStep);
    return;
  }
  platform::GameObject* o = gameObject();
  const platform::Vec3 p = o->localPosition();
  o->SetLocalPosition({p.x, p.y - 1.0f, p.z});
  sprite->SetAlpha(sprite->alpha() - outAlphaStep);
  if (sprite->alpha() <= 0.0f) platform::Destroy(o);
}
