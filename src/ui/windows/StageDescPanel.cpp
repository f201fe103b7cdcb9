/*
 * Fills the stage description window once, at Start, from the player's current stage. The title
 * joins the translated word for level with the stage number, and the star picture is chosen by the
 * stored star count. Either widget may be absent and is then skipped.
 */
#include "ui/windows/StageDescPanel.h"

#include <algorithm>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "texts/LangManager.h"

StageDescPanel* StageDescPanel::_instance = nullptr;

void StageDescPanel::Start() {
  _instance = this;
  platform::Log::Write("", "StageDescPanel   Start   enter !!!!!!!!!!!!!!!!!!!!!!!!!!");
  const int stage = UserManager::GetInstance()->Stage();
  if (platform::GameObject* o = gameObject()->FindDescendant("windowTitleLabel")) {
    if (auto* label = o->GetComponent<platform::Label>())
      label->text = LangManager::GetInstance()->GetString(LangManager::STR_ID_LEVEL) + " " +
                    std::to_string(stage);
  }
  // The stars earned before, on one picture of three.
  if (platform::GameObject* o = gameObject()->FindChild("Delay-Stars")) {
    if (auto* sprite = o->GetComponent<platform::Sprite>())
      sprite->spriteName =
          "map_stars_" + std::to_string(std::clamp(StageManager::StageStars(stage), 0, 3));
  }
}

void StageDescPanel::OnDestroy() {
  // A newer panel may have registered itself before this one goes; its entry must stay.
  if (_instance == this) _instance = nullptr;
}
