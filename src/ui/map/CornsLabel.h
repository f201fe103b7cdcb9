#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"

// Shows the player's coins.
class CornsLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  platform::Ref<platform::Label> _label;
};
