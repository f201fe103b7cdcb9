#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"

// Shows the player's coins.
class CornsLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // Shows the coins as they stand; a window may leave it be between changes.
  double NextUpdateIn() const override { return kAtRest; }
  platform::Ref<platform::Label> _label;
};
