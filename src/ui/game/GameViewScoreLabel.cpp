/*
 * Copies the score of the current GameView into the label on each update; without a view the last
 * text stays.
 */
#include "ui/game/GameViewScoreLabel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "ui/game/GameView.h"

void GameViewScoreLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewScoreLabel::Update() {
  GameView* view = GameView::GetInstance();
  if (_label && view != nullptr) _label->text = std::to_string(view->Score());
}
