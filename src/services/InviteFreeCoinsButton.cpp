/*
 * Copies the invite state and label text from the leaderboard panel on each update, and lets
 * presses and clicks act only while that state is enabled. Without a panel the last state stays.
 */
#include "services/InviteFreeCoinsButton.h"

#include "platform/scene/GameObject.h"
#include "ui/map/FacebookLeaderboardPannel.h"

namespace {

// Alpha is carried over, so shading leaves the sprite's transparency as it was.
void Grey(platform::Sprite* s, float v) {
  if (s != nullptr) s->color = {v, v, v, s->color.a};
}

}  // namespace

void InviteFreeCoinsButton::OnCloned(const platform::CloneMap& map) {
  sprite = map.Remap(sprite);
  label = map.Remap(label);
}

void InviteFreeCoinsButton::Start() {
  // A sprite assigned beforehand wins over the object's own.
  if (!sprite) sprite = GetComponent<platform::Sprite>();
}

void InviteFreeCoinsButton::Update() {
  FacebookLeaderboardPannel* panel = FacebookLeaderboardPannel::GetInstance();
  if (panel == nullptr) return;
  enable = panel->InviteEnabel();
  if (label) {
    label->text = panel->InviteLabelText();
    label->fontSize = enable ? 20.0f : 18.0f;
  }
  if (!enable) Grey(sprite.get(), 0.7f);
}

void InviteFreeCoinsButton::OnPress(bool pressed) {
  if (enable) Grey(sprite.get(), pressed ? 0.7f : 1.0f);
}

void InviteFreeCoinsButton::OnClick() {
  if (!enable) return;
  if (auto* panel = FacebookLeaderboardPannel::GetInstance())
    panel->NotifyInviteRewardButtonClick();
}
