/*
 * Swaps the continue price and the free-continue countdown by alpha alone, so that one shows while
 * the other is hidden.
 */
#include "ui/windows/FreeContinueIconObj.h"

#include "platform/scene/GameObject.h"
#include "ui/windows/PopupWindowBodyScript.h"

void FreeContinueIconObj::Start() { _sprite = GetComponent<platform::Sprite>(); }

// _sprite is not remapped here because Start fetches it from the object itself.
void FreeContinueIconObj::OnCloned(const platform::CloneMap& map) {
  _cornsSprite = map.Remap(_cornsSprite);
  _priceLabel = map.Remap(_priceLabel);
  _timeLabel = map.Remap(_timeLabel);
}

void FreeContinueIconObj::Update() {
  // The window is looked for two levels up; once it is closing, the early return keeps the last
  // look.
  platform::GameObject* parent = gameObject()->parent();
  platform::GameObject* window = parent != nullptr ? parent->parent() : nullptr;
  if (window != nullptr) {
    if (auto* body = window->GetComponent<PopupWindowBodyScript>(); body && body->ClosingFlag())
      return;
  }
  const bool free = isFreeContinue && isFreeContinue();
  const float shown = free ? 1.0f : 0.0f;
  if (_sprite) _sprite->SetAlpha(shown);
  if (_timeLabel) {
    _timeLabel->SetAlpha(shown);
    if (free && freeContinueTimeString) _timeLabel->text = freeContinueTimeString();
  }
  if (_priceLabel) _priceLabel->SetAlpha(1.0f - shown);
  if (_cornsSprite) _cornsSprite->SetAlpha(1.0f - shown);
}
