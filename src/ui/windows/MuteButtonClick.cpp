/*
 * Keeps a switch's picture, the stored option and the live volume in step. The picture is set from
 * the option when the button is created; from then on each click reads the picture and flips all
 * three.
 */
#include "ui/windows/MuteButtonClick.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "player/SettingManager.h"
#include "sound/MusicManager.h"
#include "ui/views/ButtonCalls.h"

void MuteButtonClick::Awake() {
  _sprite = GetComponent<platform::Sprite>();
  SettingManager* settings = SettingManager::GetInstance();
  const bool on = _forMusic ? settings->IsBGMEnable() : settings->IsSEEnable();
  if (_sprite) _sprite->spriteName = on ? SPRITE_ON : SPRITE_OFF;
}

void MuteButtonClick::OnPress(bool pressed) {
  const float s = pressed ? PRESSED_SCALE : RELEASED_SCALE;
  gameObject()->SetLocalScale({s, s, 1.0f});
}

void MuteButtonClick::OnClick() {
  ButtonCalls::Click();
  if (!_sprite) return;
  // The picture, not the stored option, says which way the switch goes.
  const bool on = _sprite->spriteName == SPRITE_ON;
  SettingManager* settings = SettingManager::GetInstance();
  MusicManager* music = MusicManager::GetInstance();
  // `on` is the state before the click: a switch showing SPRITE_ON sends volume 0, stores false
  // and ends on SPRITE_OFF.
  const float volume = on ? 0.0f : 36.0f;
  if (_forMusic) {
    settings->SetBGMEnable(!on);
    if (music != nullptr) music->SetBGMVolume(volume);
  } else {
    settings->SetSEEnable(!on);
    if (music != nullptr) music->SetSoundVolume(volume);
  }
  _sprite->spriteName = on ? SPRITE_OFF : SPRITE_ON;
}
