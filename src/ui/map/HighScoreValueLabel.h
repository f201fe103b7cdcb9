#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"

// Shows the player's high score.
class HighScoreValueLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  platform::Ref<platform::Label> _label;
};
