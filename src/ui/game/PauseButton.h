#pragma once

#include "platform/scene/Behaviour.h"

// The pause button of the bottom banner. It opens the pause window only
// while a stage is in plain play: not during the splash, while the board
// slides, once the stage is won, lost or about to end.
class PauseButton : public platform::Behaviour {
 public:
  void OnClick() override;
  // The stage may be paused now.
  static bool CanPause();
};
