#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Slider;
class Sprite;
}  // namespace platform

// A bar that creeps to its value instead of jumping.
class NumberSlider : public platform::Behaviour {
 public:
  static constexpr float STEP = 0.01f;

  void Start() override;
  void Update() override;

  // Values outside 0..1 are ignored.
  void SetValue(float v);
  float TargetValue() const { return _targetValue; }

 private:
  void Bind();

  platform::Ref<platform::Slider> _slider;
  platform::Ref<platform::Sprite> _foreground;
  float _value = -2.0f;
  float _targetValue = -2.0f;
};
