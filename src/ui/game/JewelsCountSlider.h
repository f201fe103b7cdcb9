#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Slider;
}

// The bar of jewels gathered toward the next score factor.
class JewelsCountSlider : public platform::Behaviour {
 public:
  static constexpr float step = 0.001f;

  void OnEnable() override;
  void Update() override;

  // Where the bar is heading for the engine's counts.
  static float GoalValue(int totalJewels, int scoreFactor, int scoreFactorMagic);

 private:
  platform::Ref<platform::Slider> _slider;
  bool _enabledOnce = false;
};
