#pragma once

#include "platform/scene/Behaviour.h"

// A button of the maker's window: it only clicks.
class VoskButtonClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
