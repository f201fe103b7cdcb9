#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"

// Shows the player's lives; with magicFlag, "x" and the maximum.
class CurrentLivesLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // Shows the lives as they stand; a window may leave it be between changes.
  double NextUpdateIn() const override { return kAtRest; }
  platform::Ref<platform::Label> _label;
  bool magicFlag = false;
};
