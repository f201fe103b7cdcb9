#pragma once

#include "platform/scene/Behaviour.h"

// Continue on the title: to the map, without a sound.
class ContinueBackButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
