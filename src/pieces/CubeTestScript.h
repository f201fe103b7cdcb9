#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}  // namespace platform

// A red label over a board cell with its coordinates and the engine's
// description of the cell, for checking a board by eye.
class CubeTestScript : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  void SetCoordinates(int row, int column) {
    xCo = row;
    yCo = column;
  }

  int xCo = 0;
  int yCo = 0;
  platform::Ref<platform::Label> _label;
};
