#pragma once

#include "platform/scene/Behaviour.h"

// Play of the stage description window: needs a life.
class PlayGameButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
