/*
 * Keeps an enabled flag that gates presses and clicks, and shows it as brightness: 0.4 when
 * disabled or pressed, 1.0 otherwise.
 */
#include "services/InviteRewardButton.h"

#include "platform/scene/GameObject.h"
#include "ui/map/FacebookLeaderboardPannel.h"

void InviteRewardButton::Start() {
  if (!sprite) sprite = GetComponent<platform::Sprite>();
}

void InviteRewardButton::Tint(float v) {
  if (sprite) sprite->color = {v, v, v, sprite->color.a};
}

void InviteRewardButton::SetEnable(bool enable) {
  // Repeating the current value leaves the tint alone, so it can't undo the shade of a press in
  // progress.
  if (enable == enable_) return;
  enable_ = enable;
  Tint(enable ? 1.0f : 0.4f);
}

void InviteRewardButton::OnPress(bool pressed) {
  if (enable_) Tint(pressed ? 0.4f : 1.0f);
}

void InviteRewardButton::OnClick() {
  if (!enable_) return;
  if (auto* panel = FacebookLeaderboardPannel::GetInstance())
    panel->NotifyInviteRewardButtonClick();
}
