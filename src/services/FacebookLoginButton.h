#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Sprite.h"

// The title's Facebook button: darkens while held, starts the login.
class FacebookLoginButton : public platform::Behaviour {
 public:
  void Start() override;
  void OnPress(bool pressed) override;
  void OnClick() override;

  platform::Ref<platform::Sprite> background;  // "Sprite (facebookLoginButton)"
  platform::Ref<platform::Sprite> icon;        // "Sprite (facebookIcon)"
};
