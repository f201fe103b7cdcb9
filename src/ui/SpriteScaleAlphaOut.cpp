/*
 * Grows and fades the sprite by elapsed time, so the pace does not depend on the frame rate.
 */
#include "ui/SpriteScaleAlphaOut.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

void SpriteScaleAlphaOut::Update() {
  const float dt = platform::Time::DeltaTime();
  platform::GameObject* o = gameObject();
  platform::Vec3 s = o->localScale();
  // Growth is added, not multiplied: at 40 per second, half a second adds 20.
  o->SetLocalScale({s.x + scaleFactorX * dt, s.y + scaleFactorY * dt, s.z});
  auto* sprite = GetComponent<platform::Sprite>();
  if (sprite == nullptr) return;
  sprite->SetAlpha(sprite->alpha() - alphaStep * dt);
  if (sprite->alpha() <= 0.0f) platform::Destroy(o);
}
