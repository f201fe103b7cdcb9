/*
 * Moves the slider toward _targetValue by at most STEP per update. Bind() runs again in each
 * update, so a component missing at Start can still be picked up later.
 */
#include "ui/game/NumberSlider.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"

void NumberSlider::Bind() {
  if (!_slider) _slider = GetComponent<platform::Slider>();
  if (!_foreground && gameObject() != nullptr) {
    if (platform::GameObject* child = gameObject()->FindChild("Foreground"))
      _foreground = child->GetComponent<platform::Sprite>();
  }
}

void NumberSlider::Start() { Bind(); }

void NumberSlider::SetValue(float v) {
  if (v < 0.0f || v > 1.0f) return;
  _targetValue = v;
}

void NumberSlider::Update() {
  Bind();
  if (!_slider) return;
  const float now = _slider->value();
  // Within one step the target is taken exactly, so the bar settles there instead of swinging
  // around it.
  if (std::fabs(_targetValue - now) <= STEP) {
    _value = _targetValue;
  } else {
    _value = now + (_targetValue > now ? STEP : -STEP);
  }
  _slider->SetValue(_value);
  _slider->ForceUpdate();
}
