#include "ui/windows/PopWindowMaskSprite.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"

// Clear from the moment it exists, or the frame its window is made in
// shows the mask at its template's full black.
void PopWindowMaskSprite::Awake() {
  if (auto* sprite = GetComponent<platform::Sprite>()) sprite->SetAlpha(0.0f);
}

void PopWindowMaskSprite::Start() {
  _sprite = GetComponent<platform::Sprite>();
  if (!_sprite) return;
  _sprite->SetAlpha(0.0f);
  int pick = 1;
  if (platform::Engine* e = platform::Engine::Current()) pick = e->random().RangeInclusive(1, 5);
  _sprite->spriteName = "PopWindowMask" + std::to_string(pick);
  _sprite->color = platform::Color(0.0f, 0.0f, 0.0f, 0.0f);
  _showFlag = true;
}

void PopWindowMaskSprite::Update() {
  if (!_sprite) return;
  const float step = ALPHA_SPEED * platform::Scene::kFrameSeconds;
  if (_showFlag) {
    _sprite->SetAlpha(_sprite->alpha() + step);
    if (_sprite->alpha() >= ALPHA_MAX) _showFlag = false;
  }
  if (_hideFlag) {
    _sprite->SetAlpha(_sprite->alpha() - step);
    if (_sprite->alpha() <= 0.0f) _hideFlag = false;
  }
}
