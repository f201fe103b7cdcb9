/*
 * Writes "Target " and the game view's target into the label on each update; without a view the
 * old text stays.
 */
#include "ui/game/GameViewTargetLabel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "ui/game/GameView.h"

void GameViewTargetLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewTargetLabel::Update() {
  GameView* view = GameView::GetInstance();
  if (_label && view != nullptr) _label->text = "Target " + std::to_string(view->Target());
}
