#pragma once

#include "platform/scene/Behaviour.h"

// OK of the new-high-score panel: hands the name typed in the sibling field
// "Input" to the game view, or "HIGH SCORE" when nothing was typed.
class NewHighScoreOKButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
