#pragma once

#include "platform/scene/Behaviour.h"

// Fail window: back to the map, for a life.
class StageFailHomeButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
