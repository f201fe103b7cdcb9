#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}

// Shows the engine's match multiplier as "x N".
class ScoreFactorLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  platform::Ref<platform::Label> _label;
};
