#include "services/FacebookConnectButton.h"

#include "platform/scene/GameObject.h"
#include "player/UserRewardManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/PopupWindowBodyScript.h"

namespace {

void Grey(platform::Sprite* s, float v) {
  if (s != nullptr) s->color = {v, v, v, s->color.a};
}

}  // namespace

std::string FacebookConnectButton::RewardText(bool loggedIn, bool rewarded) {
  if (loggedIn) return "Connected";
  if (rewarded) return "Connect";
  return "Connect get " + std::to_string(FacebookLeaderboardPannel::FACEBOOK_LOGIN_REWARD);
}

void FacebookConnectButton::OnCloned(const platform::CloneMap& map) {
  sprite = map.Remap(sprite);
  rewardLabel = map.Remap(rewardLabel);
  rewardSprite = map.Remap(rewardSprite);
}

void FacebookConnectButton::Start() {
  if (!sprite) sprite = GetComponent<platform::Sprite>();
}

void FacebookConnectButton::Update() {
  if (auto* body = gameObject()->GetComponentInParent<PopupWindowBodyScript>();
      body != nullptr && body->ClosingFlag())
    return;
  FacebookLeaderboardPannel* panel = FacebookLeaderboardPannel::GetInstance();
  const bool loggedIn = panel != nullptr && panel->IsLoggedIn();
  UserRewardManager* rewards = UserRewardManager::GetInstance();
  const bool rewarded = rewards != nullptr && rewards->FacebookLoginRewarded();
  // Logging out turns it white again; while logged out a press tints it.
  if (loggedIn || !enable) Grey(sprite.get(), loggedIn ? 0.7f : 1.0f);
  enable = !loggedIn;
  if (sprite) sprite->SetAlpha(1.0f);
  if (rewardLabel) {
    rewardLabel->SetAlpha(loggedIn ? 0.7f : 1.0f);
    rewardLabel->text = RewardText(loggedIn, rewarded);
  }
  if (rewardSprite) rewardSprite->SetAlpha(loggedIn || rewarded ? 0.0f : 1.0f);
}

void FacebookConnectButton::OnPress(bool pressed) {
  if (enable) Grey(sprite.get(), pressed ? 0.7f : 1.0f);
}

void FacebookConnectButton::OnClick() {
  if (!enable) return;
  ButtonCalls::Click();
  if (auto* panel = FacebookLeaderboardPannel::GetInstance()) panel->NotifyLoginButtonClicked();
}
