#pragma once

#include "platform/scene/Behaviour.h"

// A click on the stage-target banner closes it.
class StageTargetBannerClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
