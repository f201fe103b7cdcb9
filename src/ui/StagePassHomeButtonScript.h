#pragma once

#include "platform/Behaviour.h"

// Stage pass: back to the map.
class StagePassHomeButtonScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
