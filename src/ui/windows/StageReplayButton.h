#pragma once

#include "platform/scene/Behaviour.h"

// Stage pass: the same stage again, chosen from the map.
class StageReplayButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
