/*
 * Shows and hides by scale alone, 64 or 0 in x and y, decided anew from the player's stage on each
 * update.
 */
#include "ui/map/CongratulationsLabel.h"

#include "platform/scene/GameObject.h"
#include "player/UserManager.h"

void CongratulationsLabel::Update() {
  const bool shown = UserManager::GetInstance()->Stage() >= FIRST_STAGE;
  gameObject()->SetLocalScale(shown ? platform::Vec3{64.0f, 64.0f, 1.0f}
                                    : platform::Vec3{0.0f, 0.0f, 1.0f});
}
