#pragma once

#include "platform/Behaviour.h"

// Fail window: the stage again, for a life.
class StageFailReplayButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
