/*
 * Finds the label on enabling and copies the score into it each frame; without a view the last
 * text stays.
 */
#include "ui/GameViewScoreLabel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "ui/GameView.h"

void GameViewScoreLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewScoreLabel::Update() {
  GameView* view = GameView::GetInstance();
  if (_label && view != nullptr) _label->text = std::to_string(view->Score());
}
