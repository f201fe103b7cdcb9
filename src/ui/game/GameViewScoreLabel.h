/*
 * Declares a label component that OnEnable looks up once and Update then refills from the game
 * view.
 */
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}

// Prints the view's score.
class GameViewScoreLabel : public platform::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  platform::Ref<platform::Label> _label;
};
