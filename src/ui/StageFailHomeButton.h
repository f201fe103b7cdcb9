#pragma once

#include "platform/Behaviour.h"

// Fail window: back to the map, for a life.
class StageFailHomeButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
