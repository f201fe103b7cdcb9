#pragma once

#include "platform/scene/Behaviour.h"

// Closes the daily share window.
class CloseDailyShareButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
