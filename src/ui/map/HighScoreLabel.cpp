/*
 * Copies the user name into the label anew on every update.
 */
#include "ui/map/HighScoreLabel.h"

#include "player/UserManager.h"

void HighScoreLabel::Start() { _label = GetComponent<platform::Label>(); }

void HighScoreLabel::Update() {
  if (_label) _label->text = UserManager::GetInstance()->GetUserName();
}
