/*
 * Takes its stage number from the object's name and its look from StageManager's lock and star
 * records. A locked button is hidden through alpha alone, so the press and click handlers test the
 * lock themselves. UpdateStatus must run again after progress changes, since both values are kept
 * here.
 */
#include "ui/map/StageClickScript.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/scene/GameObject.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/windows/MessageWindow.h"

void StageClickScript::Start() {
  const std::string& name = gameObject()->name();
  // Skips the five letters of "Stage". A name with nothing after them gives 0, as does one where
  // no number follows.
  _stage = name.size() > 5 ? std::atoi(name.c_str() + 5) : 0;
  if (platform::GameObject* o = gameObject()->FindChild("stageLabel"))
    _label = o->GetComponent<platform::Label>();
  if (platform::GameObject* o = gameObject()->FindChild("stageBg"))
    _sprite = o->GetComponent<platform::Sprite>();
  if (_label) {
    _label->text = std::to_string(_stage);
    _label->effect = platform::Label::Effect::None;
  }
  UpdateStatus();
}

void StageClickScript::UpdateStatus() {
  _locked = StageManager::StageLocked(_stage);
  _stars = StageManager::StageStars(_stage);
  if (_sprite) {
    _sprite->spriteName = _locked ? "StageOff" : "StageOn";
    _sprite->SetAlpha(_locked ? 0.0f : 1.0f);
  }
  if (_label) _label->SetAlpha(_locked ? 0.0f : 1.0f);
  ShowStars();
}

// The map shows the earned stars on a child of the button, when it has one.
void StageClickScript::ShowStars() {
  platform::GameObject* o = gameObject()->FindChild("stageStars");
  if (o == nullptr) return;
  auto* stars = o->GetComponent<platform::Sprite>();
  if (stars == nullptr) return;
  // Held to 0..3 so that the sprite name stays within map_stars_0 to map_stars_3.
  const int shown = _locked ? 0 : std::max(0, std::min(3, _stars));
  stars->spriteName = "map_stars_" + std::to_string(shown);
  stars->SetAlpha(_locked ? 0.0f : 1.0f);
}

void StageClickScript::OnPress(bool pressed) {
  // A locked button must stop here: both colours below have alpha 1 and would make it visible.
  if (_locked || !_sprite) return;
  _sprite->color =
      pressed ? platform::Color(0.4f, 0.4f, 0.4f, 1.0f) : platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void StageClickScript::OnClick() {
  if (_locked) return;
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
  UserManager* user = UserManager::GetInstance();
  // Set first, because ReInitStageData below is given the stage read back from the user.
  user->SetStage(_stage);
  StageManager* stages = StageManager::GetInstance();
  stages->GotoStage(_stage);
  stages->ReInitStageData(user->Stage());
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowStageDescWindow();
}
