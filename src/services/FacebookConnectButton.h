#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

// The connect button of a window: greyed out and "Connected" once logged
// in; otherwise it offers the first login's reward until that is paid.
class FacebookConnectButton : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // Shows the login state as it stands.
  double NextUpdateIn() const override { return kAtRest; }
  void OnPress(bool pressed) override;
  void OnClick() override;
  void OnCloned(const platform::CloneMap& map) override;

  // The label's text for the current state.
  static std::string RewardText(bool loggedIn, bool rewarded);

  platform::Ref<platform::Sprite> sprite;
  platform::Ref<platform::Label> rewardLabel;
  platform::Ref<platform::Sprite> rewardSprite;
  bool enable = true;
};
