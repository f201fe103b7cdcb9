/*
 * Swings one amount between 0 and 40 by 0.25 per update and derives both scale and opacity from
 * it, on top of the scale found in Start().
 */
#include "pieces/CubePowerSniff.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"

void CubePowerSniff::Start() {
  _sprite = GetComponent<platform::Sprite>();
  _origScale = gameObject()->localScale();
  _scaleAmt = 0.0f;
}

void CubePowerSniff::Update() {
  if (_scaleOut) {
    _scaleAmt += step;
    if (_scaleAmt > MAX_SCALE) {
      _scaleAmt = MAX_SCALE;
      _scaleOut = false;
    }
  } else {
    _scaleAmt -= step;
    if (_scaleAmt < 0.0f) {
      _scaleAmt = 0.0f;
      _scaleOut = true;
    }
  }
  // An original scale of 1 swings between 81 and 121 in x and y.
  gameObject()->SetLocalScale(
      {_origScale.x + SCALE_BASE + _scaleAmt, _origScale.y + SCALE_BASE + _scaleAmt, _origScale.z});
  if (platform::Sprite* sprite = _sprite.get()) sprite->SetAlpha(_scaleAmt / MAX_SCALE + 0.6f);
}
