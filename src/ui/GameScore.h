#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"

namespace platform {
class Label;
}

// A label that shows the game screen's score every frame.
class GameScore : public platform::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  platform::Ref<platform::Label> _label;
};
