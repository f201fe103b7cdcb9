#pragma once

#include "platform/scene/Behaviour.h"

// Stage pass: on to the next stage, by way of the map.
class StageNextButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
