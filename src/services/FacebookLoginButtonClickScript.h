#pragma once

#include "platform/scene/Behaviour.h"

// A login button without a sound of its own.
class FacebookLoginButtonClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
