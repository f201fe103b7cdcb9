#pragma once

#include "platform/scene/Behaviour.h"

// Fills the label of its object with the interface text numbered stringID.
class LableInit : public platform::Behaviour {
 public:
  void Start() override;

  int stringID = 0;
};
