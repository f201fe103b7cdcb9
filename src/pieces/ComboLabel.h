#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}

// The board's combo label: the text table's combo caption and the count.
class ComboLabel : public platform::Behaviour {
 public:
  static constexpr int TEXT_INDEX = 41;
  void Start() override;
  void Update() override;
  // Follows the combo count, which changes only in frames of play.
  double NextUpdateIn() const override { return kAtRest; }
  platform::Ref<platform::Label> _label;

 private:
  // What the label was last given; only this writes it.
  platform::Ref<platform::Label> _shownLabel;
  int _shownCombo = 0;
  std::string _shownCaption;
};
