/*
 * Looks up the label on enable and keeps it, then rewrites its text from the stage manager's move
 * count at every Update.
 */
#include "ui/StageMovesLabel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progress/StageManager.h"

void StageMovesLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void StageMovesLabel::Update() {
  if (_label) _label->text = std::to_string(StageManager::GetInstance()->StageMoves());
}
