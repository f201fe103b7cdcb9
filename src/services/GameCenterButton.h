#pragma once

#include "platform/scene/Behaviour.h"

// The platform leaderboard's button; the desktop has no leaderboard to show.
class GameCenterButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
