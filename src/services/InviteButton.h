#pragma once

#include "platform/scene/Behaviour.h"

// The invitation button: asks for a login when logged out.
class InviteButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
