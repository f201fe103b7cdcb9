#include "services/FacebookPlayerRingEffect.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void FacebookPlayerRingEffect::Start() {
  sprite = GetComponent<platform::Sprite>();
  Restart();
}

void FacebookPlayerRingEffect::Restart() {
  if (sprite) sprite->SetAlpha(1.0f);
  alphaStep = ALPHA_INIT_STEP;
  gameObject()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

double FacebookPlayerRingEffect::NextUpdateIn() const {
  return sprite && gameObject()->scene().Seen(gameObject()) ? 0.0 : kAtRest;
}

void FacebookPlayerRingEffect::Update() {
  // Where nothing of it can be seen (the map under the title, in a window)
  // the pulse waits: its frames would only redraw what nobody sees.
  if (!sprite || !gameObject()->scene().Seen(gameObject())) return;
  const float alpha = sprite->alpha() - alphaStep;
  sprite->SetAlpha(alpha);
  alphaStep = std::max(alphaStep * ALPHA_MAGIC, ALPHA_MIN_STEP);
  gameObject()->SetLocalScale(gameObject()->localScale() * SCALE_STEP);
  if (alpha <= 0.05f) {
    Restart();
  } else if (alpha <= 0.2f) {
    alphaStep = 0.01f;
  }
}
