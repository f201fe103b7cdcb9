/*
 * Renames the sprite every frame from the user's stage; a stage in chapter 2 shows "city2".
 */
#include "ui/ChapterIcon.h"

#include <string>

#include "progress/UserManager.h"
#include "ui/ChapterLabel.h"

void ChapterIcon::Start() { _sprite = GetComponent<platform::Sprite>(); }

void ChapterIcon::Update() {
  if (!_sprite) return;
  _sprite->spriteName =
      "city" + std::to_string(ChapterLabel::ChapterOf(UserManager::GetInstance()->Stage()));
}
