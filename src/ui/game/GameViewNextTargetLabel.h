#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}

// Holds its label; the next target is written elsewhere.
class GameViewNextTargetLabel : public platform::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  platform::Ref<platform::Label> _label;
};
