#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// A badge that flashes white one step in four while switched on; switched
// off it keeps the colour it has.
class ScoreFactorSplash : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  void Splash(bool v) { _splash = v; }
  platform::Ref<platform::Sprite> _sprite;
  int _splashIndex = 0;
  bool _splash = false;
};
