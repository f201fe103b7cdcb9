#pragma once

#include "platform/Behaviour.h"

// Continue on the title: to the map, without a sound.
class ContinueBackButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
