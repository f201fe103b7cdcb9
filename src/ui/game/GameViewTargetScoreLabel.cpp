/*
 * Shows the stage manager's FullScore() after "Target score: ", rewritten on each update once
 * OnEnable has found the label.
 */
#include "ui/game/GameViewTargetScoreLabel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "stages/StageManager.h"

void GameViewTargetScoreLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewTargetScoreLabel::Update() {
  if (!_label) return;
  _label->text = "Target score: " + std::to_string(StageManager::GetInstance()->FullScore());
}
