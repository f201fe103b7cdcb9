/*
 * Picks the picture once, at Start: "Title" for Chinese, otherwise "Title-en".
 */
#include "ui/GameTitle.h"

#include "progress/LangManager.h"

void GameTitle::Start() {
  _sprite = GetComponent<platform::Sprite>();
  if (!_sprite) return;
  _sprite->spriteName = LangManager::GetInstance()->IsChinese() ? "Title" : "Title-en";
}
