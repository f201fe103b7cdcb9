#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// The music or sound switch of the settings window. Its picture tells
// whether it is on; a click turns the option and the volume the other way,
// and the option is saved at once.
class MuteButtonClick : public platform::Behaviour {
 public:
  static constexpr const char* SPRITE_ON = "SettingCheckBg3";
  static constexpr const char* SPRITE_OFF = "SettingCheckBg2";
  static constexpr float PRESSED_SCALE = 68.0f;
  static constexpr float RELEASED_SCALE = 75.0f;

  void Awake() override;
  void OnPress(bool pressed) override;
  void OnClick() override;

  bool _forMusic = false;
  platform::Ref<platform::Sprite> _sprite;
};
