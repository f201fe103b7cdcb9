#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}

// Prints the player's current stage, on one line or two.
class GameViewStageLabel : public platform::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;
  double NextUpdateIn() const override { return kAtRest; }

  bool towLineFlag = false;

 private:
  platform::Ref<platform::Label> _label;
  // What the label was last given; only this writes it.
  int _shownStage = -1;
  bool _shownTwoLines = false;
};
