/*
 * Rewrites the text from the player's stage on each update; stages 6 to 13 give chapter 1.
 */
#include "ui/map/ChapterLabel.h"

#include <string>

#include "player/UserManager.h"

void ChapterLabel::Start() { _label = GetComponent<platform::Label>(); }

void ChapterLabel::Update() {
  if (!_label) return;
  _label->text =
      "Chapter " + std::to_string(ChapterOf(UserManager::GetInstance()->Stage())) + "\nComplete!";
}
