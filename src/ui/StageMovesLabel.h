#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"

namespace platform {
class Label;
}

// Prints the moves left in the stage.
class StageMovesLabel : public platform::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  platform::Ref<platform::Label> _label;
};
