/*
 * Flashes a sprite in two ways: Update raises its alpha step by step and drops it back, and two
 * colour tweens start each other from their completion callbacks. Both stop at their next check of
 * the shared switch.
 */
#include "pieces/ArrowPulse.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"

void ArrowPulse::Start() {
  tweenTime = 0.2f;
  _sprite = gameObject()->GetComponent<platform::Sprite>();
  sniff = false;
}

void ArrowPulse::Update() {
  if (!sniff) return;
  platform::Sprite* sprite = _sprite.get();
  if (sprite == nullptr) return;
  float a = sprite->color.a + alphaStep;
  // With the defaults alpha climbs from 0.6 by 0.03 per update, then jumps back.
  if (a > 1.0f) a = alphaLevel;
  sprite->color.a = a;
}

void ArrowPulse::Sniff(bool f) {
  sniff = f;
  if (!f)
    if (platform::Sprite* sprite = _sprite.get()) sprite->color.a = alphaLevel;
}

void ArrowPulse::FadeInFinish() {
  if (!sniff) return;
  platform::Ref<ArrowPulse> self(this);
  platform::Tween::ColorTo(gameObject(), {1, 1, 1, 1}, tweenTime).OnComplete([self] {
    if (ArrowPulse* p = self.get()) p->FadeOutFinish();
  });
}

void ArrowPulse::FadeOutFinish() {
  if (!sniff) return;
  platform::Ref<ArrowPulse> self(this);
  platform::Tween::ColorTo(gameObject(), {1, 1, 1, 0.6f}, tweenTime).OnComplete([self] {
    if (ArrowPulse* p = self.get()) p->FadeInFinish();
  });
}
