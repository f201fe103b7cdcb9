#pragma once

#include "platform/scene/Behaviour.h"

// The daily-spin window's close button: it only clicks.
class CloseDailySpinWindowButtonScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
