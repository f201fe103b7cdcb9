#pragma once

#include "platform/scene/Behaviour.h"

// Fail window: close and take the lose sequence.
class StageFailCloseButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
