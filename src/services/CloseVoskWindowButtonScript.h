#pragma once

#include "platform/scene/Behaviour.h"

// Closes the free-coins window.
class CloseVoskWindowButtonScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
