/*
 * Finds the label on enabling and writes the view's target each frame; without a view the last
 * text stays.
 */
#include "ui/GameViewTargetLabel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "ui/GameView.h"

void GameViewTargetLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewTargetLabel::Update() {
  GameView* view = GameView::GetInstance();
  if (_label && view != nullptr) _label->text = "Target " + std::to_string(view->Target());
}
