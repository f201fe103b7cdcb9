#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"

// The countdown to the next life ("Full" when the lives are full); with
// magicFlag a full count reads "00:00".
class CurrentLifeAddTimeLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // Follows the lives' clock, which wakes each second while it counts.
  double NextUpdateIn() const override { return kAtRest; }
  platform::Ref<platform::Label> _label;
  bool magicFlag = false;
};
