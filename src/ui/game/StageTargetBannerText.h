#pragma once

#include <optional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}

// The stage-target banner's line: the goal in short words, rewritten every
// frame.
class StageTargetBannerText : public platform::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

  // The line of a mode; nothing for a mode it does not word.
  static std::optional<std::string> Text(int mode, int targetScore, int targetDiamonds, int moves);

 private:
  platform::Ref<platform::Label> _label;
};
