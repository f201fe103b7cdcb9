#pragma once

#include "platform/scene/Behaviour.h"

// Opens the daily share window.
class DailyShareButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
