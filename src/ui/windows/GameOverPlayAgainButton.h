#pragma once

#include "platform/scene/Behaviour.h"

// The game-over panel's play again: closes the dialog and opens the game.
class GameOverPlayAgainButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
