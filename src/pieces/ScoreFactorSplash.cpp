/*
 * Counts updates while switched on and colours the sprite from the count: 4, 8 and 12 give white,
 * the counts between a pale blue.
 */
#include "pieces/ScoreFactorSplash.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"

void ScoreFactorSplash::Start() {
  if (!_sprite) _sprite = GetComponent<platform::Sprite>();
}

void ScoreFactorSplash::Update() {
  if (!_splash) return;
  ++_splashIndex;
  if (platform::Sprite* sprite = _sprite.get())
    sprite->color =
        _splashIndex % 4 == 0 ? platform::Color{1, 1, 1, 1} : platform::Color{0.5f, 0.5f, 1, 1};
}
