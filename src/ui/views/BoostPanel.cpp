/*
 * Keeps four boost switches and their price total in step: a click reaches SwitchClick, which
 * passes its index to the panel, and the panel flips one flag and redraws all four sprites and the
 * sum. The view to return to is static, so it can be noted before the panel exists.
 */
#include "ui/views/BoostPanel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "sound/MusicManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"

BoostPanel* BoostPanel::_instnace = nullptr;
int BoostPanel::backView_ = UIManager::VIEW_MAIN;

void BoostPanel::ClearInstance() {
  _instnace = nullptr;
  backView_ = UIManager::VIEW_MAIN;
}

void BoostPanel::Start() {
  // The sprites and the total are redrawn from the flags, whatever the scene first gave them.
  _instnace = this;
  UpdateSwitchStatus();
}

void BoostPanel::OnDestroy() {
  if (_instnace == this) _instnace = nullptr;
}

void BoostPanel::NotifySwitchClick(int index) {
  switch (index) {
    case 1:
      _scoreFactorSelected = !_scoreFactorSelected;
      break;
    case 2:
      _10SecondsSelected = !_10SecondsSelected;
      break;
    case 3:
      _brushSelected = !_brushSelected;
      break;
    case 4:
      _bombSelected = !_bombSelected;
      break;
    default:
      break;
  }
  // An index outside 1 to 4 flips nothing, yet the redraw and the sound still follow.
  UpdateSwitchStatus();
  // The switch sound: the coins cue, on the channel that plays it.
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_USE_CORNS, 100, 2);
}

void BoostPanel::UpdateSwitchStatus() {
  const bool on[4] = {_scoreFactorSelected, _10SecondsSelected, _brushSelected, _bombSelected};
  platform::Ref<platform::Sprite>* sprites[4] = {&switch1, &switch2, &switch3, &switch4};
  for (int i = 0; i < 4; ++i) {
    if (platform::Sprite* s = sprites[i]->get()) s->spriteName = on[i] ? "switchOn" : "switchOff";
  }
  if (totalPriceLabel) totalPriceLabel->text = std::to_string(TotalPrice());
}

int BoostPanel::TotalPrice() const {
  // With all four on the sum is 200 + 200 + 150 + 150 = 700; without the bomb it is 550.
  return (_scoreFactorSelected ? price1 : 0) + (_10SecondsSelected ? price2 : 0) +
         (_brushSelected ? price3 : 0) + (_bombSelected ? price4 : 0);
}

void BoostPanel::GoBack() { ButtonCalls::Show(backView_); }

void SwitchClick::OnClick() {
  if (BoostPanel* panel = BoostPanel::GetInstance()) panel->NotifySwitchClick(index);
}

void BoostBackButton::OnClick() {
  ButtonCalls::Click();
  BoostPanel::GoBack();
}
