#pragma once

#include "platform/scene/Behaviour.h"

// Press feedback: the texture widget on this button's object darkens while held.
class TextureButtonSplash : public platform::Behaviour {
 public:
  void OnPress(bool pressed) override;
};
