#pragma once

#include <functional>

#include "platform/scene/Behaviour.h"

// The buttons of the pause windows. The first three sit on the window the
// board opens during a stage; the rest on the menus' simpler window and the
// game view's own pause panel.

// Closes the window; the board goes on once its exit has played.
class PauseResumeButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Starts the stage over for 500 coins, or free while the free continue runs.
class PauseRestartButton : public platform::Behaviour {
 public:
  static constexpr int RESTART_PRICE = 500;
  // Whether the free continue of the daily share runs; none: it does not.
  std::function<bool()> freeContinue;
  void OnClick() override;
};

// Gives the stage up: the lose sequence.
class PauseBackButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Leaves the stage for the map at once, with the menu music.
class PauseBackButton1 : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Lets the game view's pause panel slide away.
class PauseContinueButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// A click on the panel's background: the same as continue.
class PausePanelClick : public platform::Behaviour {
 public:
  void OnClick() override;
};
