/*
 * Moves a sprite over a list of board cells: Show stores the cells, puts the sprite on the first
 * and starts a chain in which the end of one tween starts the next. Clearing the display flag ends
 * the chain, since TweenToNext and tweenCompleteHandle both return without it. Cell positions are
 * asked of the engine anew for each leg.
 */
#include "ui/game/GameHint.h"

#include "board/GameEngine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"

GameHint* GameHint::_instance = nullptr;

GameHint::~GameHint() {
  if (_instance == this) _instance = nullptr;
}

void GameHint::FirstEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  _instance = this;
  if (platform::GameObject* object = gameObject()) {
    _origRotation = object->localEulerAngles();
    _sprite = object->GetComponent<platform::Sprite>();
  }
  if (_sprite) {
    _sprite->SetAlpha(0.0f);
    _sprite->SetDepth(100);
  }
}

void GameHint::Show(const std::vector<int>& pointsArray) {
  displayIndex = 1;
  display = true;
  if (_sprite) _sprite->SetAlpha(1.0f);
  points = pointsArray;
  PlaceAt(0);
  TweenToNext();
}

void GameHint::Hide() {
  display = false;
  if (_sprite) _sprite->SetAlpha(0.0f);
}

void GameHint::PlaceAt(int index) {
  platform::GameObject* object = gameObject();
  GameEngine* engine = GameEngine::GetInstance();
  // Cell index fills entries 2 * index and 2 * index + 1, so index 1 needs four numbers.
  if (object == nullptr || engine == nullptr || points.size() < 2u * (index + 1)) return;
  object->SetLocalPosition(engine->GetCubePosition(points[2 * index], points[2 * index + 1]));
}

void GameHint::TweenToNext() {
  if (!display) return;
  platform::GameObject* object = gameObject();
  GameEngine* engine = GameEngine::GetInstance();
  const int i = displayIndex;
  if (object == nullptr || engine == nullptr || points.size() < 2u * (i + 1)) return;
  platform::Tween::MoveTo(object, engine->GetCubePosition(points[2 * i], points[2 * i + 1]),
                          tweenTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] { tweenCompleteHandle(); }, this);
}

void GameHint::tweenCompleteHandle() {
  if (!display) return;
  ++displayIndex;
  // With three cells, six numbers, displayIndex 3 would need eight, so the next round starts from
  // cell 0.
  if (points.size() < 2u * (displayIndex + 1)) {
    displayIndex = 1;
    PlaceAt(0);
  }
  TweenToNext();
}
