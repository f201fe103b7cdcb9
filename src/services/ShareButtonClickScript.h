#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"

// The daily share window's share button, with the countdown to the next
// daily share on its label.
class ShareButtonClickScript : public platform::Behaviour {
 public:
  void Update() override;
  // Shows the share countdown as it stands.
  double NextUpdateIn() const override { return kAtRest; }
  void OnClick() override;
  void OnCloned(const platform::CloneMap& map) override;

  platform::Ref<platform::Label> shareTimeLabel;
};
