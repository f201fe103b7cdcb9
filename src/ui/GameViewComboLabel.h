/*
 * Polls the combo every frame, so a change needs no notice.
 */
#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"

namespace platform {
class Label;
}

// Prints the running combo.
class GameViewComboLabel : public platform::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  // Once found, it is kept across later enables.
  platform::Ref<platform::Label> _label;
};
