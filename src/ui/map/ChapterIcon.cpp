/*
 * Names the sprite after the chapter on each update, using ChapterLabel::ChapterOf so that picture
 * and text agree.
 */
#include "ui/map/ChapterIcon.h"

#include <string>

#include "player/UserManager.h"
#include "ui/map/ChapterLabel.h"

void ChapterIcon::Start() { _sprite = GetComponent<platform::Sprite>(); }

void ChapterIcon::Update() {
  if (!_sprite) return;
  _sprite->spriteName =
      "city" + std::to_string(ChapterLabel::ChapterOf(UserManager::GetInstance()->Stage()));
}
