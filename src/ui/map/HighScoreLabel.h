#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"

// Shows the player's name (or its default).
class HighScoreLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  platform::Ref<platform::Label> _label;
};
