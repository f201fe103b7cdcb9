#pragma once

#include "platform/scene/Behaviour.h"

// The Facebook panel's share button: the plain share.
class FacebookShareButtonClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
