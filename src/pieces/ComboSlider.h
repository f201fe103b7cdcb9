#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// The combo bar: filled by a counted action, it drains as the combo's
// time runs out. The counter drives it.
class ComboSlider : public platform::Behaviour {
 public:
  static constexpr const char* FILL_CHILD = "FilledSprite (ButtonBackground)";
  static ComboSlider* GetInstance() { return _instance; }
  static ComboSlider* _instance;

  void Start() override;
  void OnDestroy() override;
  void UpdateAmt(float a);

  platform::Ref<platform::Sprite> _fillSprite;
};
