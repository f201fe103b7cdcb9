#include "services/FacebookLoginButton.h"

#include "platform/scene/GameObject.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/ButtonCalls.h"

void FacebookLoginButton::Start() {
  if (platform::GameObject* b = gameObject()->FindChild("Sprite (facebookLoginButton)"))
    background = b->GetComponent<platform::Sprite>();
  if (platform::GameObject* i = gameObject()->FindChild("Sprite (facebookIcon)"))
    icon = i->GetComponent<platform::Sprite>();
}

void FacebookLoginButton::OnPress(bool pressed) {
  if (!background) return;
  const float v = pressed ? 0.4f : 1.0f;
  background->color = {v, v, v, background->color.a};
}

void FacebookLoginButton::OnClick() {
  ButtonCalls::Click();
  if (auto* panel = FacebookLeaderboardPannel::GetInstance()) panel->NotifyLoginButtonClicked();
}
