#pragma once

#include "platform/scene/Behaviour.h"

// The game screen's pause button: opens the pause window, except while the
// stage is ending or cannot stop (splash time, a sliding board, a target
// met or missed, an end pending).
class PauseButton : public platform::Behaviour {
 public:
  void OnClick() override;

  // Whether a pause may be asked for now; the back key asks the same.
  static bool CanPause();
};
