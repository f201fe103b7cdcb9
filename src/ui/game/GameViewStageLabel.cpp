#include "ui/game/GameViewStageLabel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "player/UserManager.h"

void GameViewStageLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewStageLabel::Update() {
  if (!_label) return;
  _label->text = std::string(towLineFlag ? "Stage\n" : "Stage ") +
                 std::to_string(UserManager::GetInstance()->Stage());
}
