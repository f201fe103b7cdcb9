/*
 * Fills a friend's map icon from the profile image manager, looked up by FacebookId. Start tries
 * once, and UpdateFriendProfile can be called again when a picture may have arrived.
 */
#include "services/FriendIconItemScript.h"

#include "platform/scene/GameObject.h"
#include "services/UserProfileImageManager.h"
#include "ui/views/ButtonCalls.h"

// A widget reference added to this class needs its own line here to be remapped in a clone.
void FriendIconItemScript::OnCloned(const platform::CloneMap& map) {
  friendIconTexture = map.Remap(friendIconTexture);
  playerName = map.Remap(playerName);
  defaultIcon = map.Remap(defaultIcon);
  borderSprite = map.Remap(borderSprite);
}

void FriendIconItemScript::Start() {
  if (platform::GameObject* t = gameObject()->FindChild("Texture"))
    friendIconTexture = t->GetComponent<platform::Texture>();
  ShowPicture();
}

// Returns false before changing any widget, so without a picture the default icon and the present
// name stay.
bool FriendIconItemScript::ShowPicture() {
  UserProfileImageManager* images = UserProfileImageManager::GetInstance();
  if (images == nullptr || FacebookId.empty()) return false;
  auto picture = images->GetProfile(FacebookId);
  if (!picture) return false;
  if (friendIconTexture) friendIconTexture->image = picture;
  if (defaultIcon) defaultIcon->SetAlpha(0.0f);
  if (playerName) playerName->text = images->GetFriendNameById(FacebookId);
  return true;
}

void FriendIconItemScript::UpdateFriendProfile() {
  if (ShowPicture() && friendIconTexture) friendIconTexture->SetAlpha(1.0f);
}

void FriendIconItemScript::OnClick() { ButtonCalls::Click(); }
