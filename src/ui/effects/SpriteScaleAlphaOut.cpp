/*
 * Grows and fades the object by elapsed time, not by frame: losing 2 alpha a second from 1, it
 * lasts half a second at any frame rate.
 */
#include "ui/effects/SpriteScaleAlphaOut.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/widgets/Sprite.h"

void SpriteScaleAlphaOut::Start() {
  // The scale the object was made with is overwritten, not multiplied.
  gameObject()->SetLocalScale({startUpSizeW, startUpSizeH, 1.0f});
}

void SpriteScaleAlphaOut::Update() {
  const float dt = platform::Time::DeltaTime();
  platform::GameObject* o = gameObject();
  o->SetLocalScale(o->localScale() + platform::Vec3{scaleFactorX * dt, scaleFactorY * dt, 0.0f});
  auto* sprite = GetComponent<platform::Sprite>();
  if (sprite == nullptr) return;
  sprite->SetAlpha(sprite->alpha() - alphaStep * dt);
  if (sprite->alpha() <= 0.0f) platform::Destroy(o);
}
