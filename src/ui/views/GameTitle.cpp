/*
 * Picks the title sprite once, at Start, by the current language.
 */
#include "ui/views/GameTitle.h"

#include "texts/LangManager.h"

void GameTitle::Start() {
  _sprite = GetComponent<platform::Sprite>();
  if (!_sprite) return;
  _sprite->spriteName = LangManager::GetInstance()->IsChinese() ? "Title" : "Title-en";
}
