#pragma once

#include "platform/scene/Behaviour.h"

// Press feedback: the sprite on this button's object darkens while held.
class SpriteButtonSplash : public platform::Behaviour {
 public:
  void OnPress(bool pressed) override;
};
