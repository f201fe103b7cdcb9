#pragma once

#include "platform/scene/Behaviour.h"

// Fail window: the stage again, for a life.
class StageFailReplayButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
