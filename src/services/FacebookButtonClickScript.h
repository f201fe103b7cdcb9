#pragma once

#include "platform/scene/Behaviour.h"

// A Facebook button that only clicks.
class FacebookButtonClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
