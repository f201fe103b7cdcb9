#include "ui/effects/UIButtonSplash.h"

#include "platform/scene/GameObject.h"

void UIButtonSplash::Start() {
  _splash = false;
  platform::GameObject* bg = gameObject()->FindChild("Background");
  _background = bg != nullptr ? bg->GetComponent<platform::Sprite>() : nullptr;
  if (_background) _orignalColor = _background->color;
}

void UIButtonSplash::OnPress(bool pressed) {
  _splash = pressed;
  if (!_background) return;
  // The scene's tint is kept but not put back: released is always white.
  _background->color =
      pressed ? platform::Color{0.7f, 0.7f, 0.7f, 1.0f} : platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void UIButtonSplash::OnCloned(const platform::CloneMap& map) {
  _background = map.Remap(_background);
}
