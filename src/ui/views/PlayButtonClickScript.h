#pragma once

#include "platform/scene/Behaviour.h"

// New game on the title: a first player goes to the map, any other is asked first.
class PlayButtonClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
