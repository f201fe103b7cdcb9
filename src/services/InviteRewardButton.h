#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Sprite.h"

// The invitation reward button: grey while the invitation waits out its
// 24 hours.
class InviteRewardButton : public platform::Behaviour {
 public:
  void Start() override;
  void OnPress(bool pressed) override;
  void OnClick() override;

  void SetEnable(bool enable);
  bool Enabled() const { return enable_; }

  platform::Ref<platform::Sprite> sprite;

 private:
  void Tint(float v);
  bool enable_ = true;
};
