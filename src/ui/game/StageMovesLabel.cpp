/*
 * Prints the stage manager's StageMoves() as a bare number on each update, once OnEnable has found
 * the label.
 */
#include "ui/game/StageMovesLabel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "stages/StageManager.h"

void StageMovesLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void StageMovesLabel::Update() {
  if (_label) _label->text = std::to_string(StageManager::GetInstance()->StageMoves());
}
