/*
 * Runs a short effect on a sprite by counting updates: a random turn at the start, then fade and
 * growth until the object destroys itself.
 */
#include "pieces/FruitSplitScript.h"

#include <algorithm>

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/widgets/Sprite.h"

void FruitSplitScript::Start() {
  if (!_sprite) _sprite = GetComponent<platform::Sprite>();
  const int degrees = platform::Random::Current().RangeInclusive(1, 359);
  gameObject()->SetLocalEulerAngles({0, 0, static_cast<float>(degrees)});
}

void FruitSplitScript::Update() {
  ++frameIndex;
  if (frameIndex > LAST_FRAME) {
    platform::Destroy(gameObject());
    return;
  }
  if (platform::Sprite* sprite = _sprite.get())
    sprite->SetAlpha(std::min(1.0f, 1.5f - static_cast<float>(frameIndex) / 24.0f));
  // The first update adds 0.038 and later ones 0.002 less each, down to about 0.002. Subtracting
  // only while the step is larger keeps it above zero, so the picture never shrinks.
  if (scaleStep > SCALE_STEP_FLIP) scaleStep -= SCALE_STEP_FLIP;
  scaleAmt += scaleStep;
  const GameEngine* engine = GameEngine::GetInstance();
  // The scale is in tile sizes; without an engine a tile counts as 80 by 80.
  const float w = engine != nullptr ? engine->tileWidth : 80.0f;
  const float h = engine != nullptr ? engine->tileHeight : 80.0f;
  gameObject()->SetLocalScale({w * scaleAmt, h * scaleAmt, 1});
}
