#pragma once

#include "platform/scene/Behaviour.h"

// Stage pass: back to the map.
class StagePassHomeButtonScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
