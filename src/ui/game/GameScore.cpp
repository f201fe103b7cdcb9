/*
 * Copies GameView's score into its own object's label on each update; without a view the text
 * stays.
 */
#include "ui/game/GameScore.h"

#include <string>

#include "platform/widgets/Label.h"
#include "ui/game/GameView.h"

void GameScore::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameScore::Update() {
  GameView* view = GameView::GetInstance();
  if (_label && view != nullptr) _label->text = std::to_string(view->Score());
}
