#pragma once

#include "platform/scene/Behaviour.h"

// A tap on the stage-target banner closes it; a guided step's banner also
// gives the whole board back.
class StageTargetBannerClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};
