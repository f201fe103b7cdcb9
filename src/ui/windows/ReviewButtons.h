#pragma once

#include "platform/scene/Behaviour.h"

// The review window's buttons and the menus' rate button. Once the review
// flag is set the window is not offered again.

// Pays 5000 coins once, closes the window and opens the game's store page.
class ReviewWindowOKButton : public platform::Behaviour {
 public:
  static constexpr int REVIEW_REWARD_CORNS = 5000;
  void OnClick() override;
};

// Ends the offers without coins.
class ReviewWindowNeverButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Closes the window; it comes again another time.
class ReviewWindowLaterButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

class RateButtonClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
