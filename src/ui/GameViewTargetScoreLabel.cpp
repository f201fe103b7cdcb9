/*
 * Finds the label on enabling and writes the stage's full score each frame; a stage manager must
 * exist by then.
 */
#include "ui/GameViewTargetScoreLabel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progress/StageManager.h"

void GameViewTargetScoreLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewTargetScoreLabel::Update() {
  if (!_label) return;
  _label->text = "Target score: " + std::to_string(StageManager::GetInstance()->FullScore());
}
