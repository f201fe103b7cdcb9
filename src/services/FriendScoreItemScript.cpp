/*
 * Drives one leaderboard row: its rise into place, its picture and its invite click. Start records
 * the resting position and drops the row below it, and Update then raises it frame by frame.
 * Presses and clicks count only while noScore is set.
 */
#include "services/FriendScoreItemScript.h"

#include "platform/scene/GameObject.h"
#include "services/UserProfileImageManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/ButtonCalls.h"

void FriendScoreItemScript::Start() {
  platform::GameObject* self = gameObject();
  // Must be read before the row is lowered, or the row would come to rest 240 units too low.
  targetPos = self->localPosition();
  self->SetLocalPosition(targetPos - platform::Vec3{0.0f, FLY_Y_OFFSET, 0.0f});
  moving = true;
  moveIndex = 0;
  if (platform::GameObject* b = self->FindChild("inviteButton"))
    inviteButton = b->GetComponent<platform::Sprite>();
  if (platform::GameObject* icon = self->FindChild("iconObj/friendIcon"))
    friendIconTexture = icon->GetComponent<platform::Texture>();
  UpdateFriendProfile();
}

void FriendScoreItemScript::Update() {
  if (!moving) return;
  ++moveIndex;
  platform::GameObject* self = gameObject();
  // Frames 1 to 13 add 20 units each, 260 in all, so the row rises 20 past its place before frame
  // 14 sets it exactly.
  if (moveIndex < RISE_FRAMES) {
    self->SetLocalPosition(self->localPosition() + platform::Vec3{0.0f, speed, 0.0f});
  } else {
    moving = false;
    self->SetLocalPosition(targetPos);
  }
}

void FriendScoreItemScript::UpdateFriendProfile() {
  UserProfileImageManager* images = UserProfileImageManager::GetInstance();
  if (images == nullptr || !friendIconTexture || FacebookId.empty()) return;
  if (auto picture = images->GetProfile(FacebookId)) friendIconTexture->image = picture;
}

void FriendScoreItemScript::OnPress(bool pressed) {
  if (!noScore || !inviteButton) return;
  const float v = pressed ? 0.4f : 1.0f;
  // Darkens the colour channels while pressed and keeps the button's own alpha.
  inviteButton->color = {v, v, v, inviteButton->color.a};
}

void FriendScoreItemScript::OnClick() {
  if (!noScore) return;
  ButtonCalls::Click();
  if (FacebookLeaderboardPannel* panel = FacebookLeaderboardPannel::GetInstance())
    panel->InviteFriendsNonPlay();
}
