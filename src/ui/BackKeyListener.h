#pragma once

#include "platform/Behaviour.h"

// The device's back key (Escape): on the title or the map it asks whether to
// quit the game.
class BackKeyListener : public platform::Behaviour {
 public:
  void Update() override;
};
