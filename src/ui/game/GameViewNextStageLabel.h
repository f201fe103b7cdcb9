#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}

// Prints the next stage's number; the stage-complete caption beside it shows from stage 2 on.
class GameViewNextStageLabel : public platform::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  platform::Ref<platform::Label> _label;
};
