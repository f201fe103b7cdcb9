#pragma once

#include <functional>

#include "platform/scene/Behaviour.h"

// Continue for 500 coins, or free while the free continue runs.
class ContinueGameButton : public platform::Behaviour {
 public:
  static constexpr int CONTINUE_PRICE = 500;
  // Whether the free continue of the daily share runs; none: it does not.
  std::function<bool()> freeContinue;
  void OnClick() override;
};
