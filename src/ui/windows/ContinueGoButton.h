#pragma once

#include "platform/scene/Behaviour.h"

// Opens the game view on the following stage.
class ContinueGoButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
