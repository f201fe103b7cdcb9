/*
 * Declares a label behaviour with a start step, a per-frame step and a public label reference.
 */
#pragma once

#include "platform/Behaviour.h"
#include "platform/Label.h"

// Shows the player's coins.
class CornsLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  platform::Ref<platform::Label> _label;
};
