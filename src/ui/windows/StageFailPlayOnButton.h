#pragma once

#include "platform/scene/Behaviour.h"

// Fail window: play on for 120 coins with up to 60 s given back.
class StageFailPlayOnButton : public platform::Behaviour {
 public:
  static constexpr int PLAY_ON_PRICE = 120;
  static constexpr float PLAY_ON_SECONDS = 60.0f;
  void OnClick() override;
};
