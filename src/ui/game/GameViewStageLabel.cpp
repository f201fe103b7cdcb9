#include "ui/game/GameViewStageLabel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "player/UserManager.h"
#include "ui/game/LabelText.h"

void GameViewStageLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewStageLabel::Update() {
  if (!_label) return;
  LabelText text;
  text << (towLineFlag ? "Stage\n" : "Stage ");
  text.Num(UserManager::GetInstance()->Stage()).WriteTo(_label->text);
}
