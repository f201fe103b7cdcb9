/*
 * Prints the user manager's stage, rewriting the text only when the stage or the line flag has
 * changed since the last write.
 */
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
  const int stage = UserManager::GetInstance()->Stage();
  // _shownStage starts at -1, so the first update with a real stage number writes.
  if (stage == _shownStage && towLineFlag == _shownTwoLines) return;
  _shownStage = stage;
  _shownTwoLines = towLineFlag;
  LabelText text;
  text << (towLineFlag ? "Stage\n" : "Stage ");
  text.Num(stage).WriteTo(_label->text);
}
