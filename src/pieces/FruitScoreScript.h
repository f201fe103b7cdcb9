#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}

// The score a destroyed fruit leaves on its cell: opaque for eight steps,
// then fading, gone after step 16.
class FruitScoreScript : public platform::Behaviour {
 public:
  static constexpr int LAST_FRAME = 16;
  void Start() override;
  void Update() override;
  platform::Ref<platform::Label> _label;
  int frameIndex = 0;
};
