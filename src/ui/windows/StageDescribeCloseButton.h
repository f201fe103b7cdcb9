#pragma once

#include "platform/scene/Behaviour.h"

// Closes the stage description window.
class StageDescribeCloseButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
