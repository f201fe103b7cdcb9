#pragma once

#include "platform/scene/Behaviour.h"

// A label shown only from stage 64 on.
class CongratulationsLabel : public platform::Behaviour {
 public:
  static constexpr int FIRST_STAGE = 64;
  void Update() override;
};
