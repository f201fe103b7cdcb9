#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

// The free-coins invitation button: follows the panel's invite status and
// shows its countdown.
class InviteFreeCoinsButton : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // Shows the invite state as it stands.
  double NextUpdateIn() const override { return kAtRest; }
  void OnPress(bool pressed) override;
  void OnClick() override;
  void OnCloned(const platform::CloneMap& map) override;

  platform::Ref<platform::Sprite> sprite;
  platform::Ref<platform::Label> label;
  bool enable = true;
};
