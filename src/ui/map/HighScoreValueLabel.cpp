/*
 * Turns the high score into text on every update, for the label found at start.
 */
#include "ui/map/HighScoreValueLabel.h"

#include <string>

#include "player/UserManager.h"

void HighScoreValueLabel::Start() { _label = GetComponent<platform::Label>(); }

void HighScoreValueLabel::Update() {
  if (_label) _label->text = std::to_string(UserManager::GetInstance()->GetHighScore());
}
