/*
 * Shows "00:00" only when magicFlag is set and lives are full; otherwise the text comes from
 * GetTimeSinceLastGame().
 */
#include "ui/map/CurrentLifeAddTimeLabel.h"

#include "player/LifeManager.h"

void CurrentLifeAddTimeLabel::Start() { _label = GetComponent<platform::Label>(); }

void CurrentLifeAddTimeLabel::Update() {
  LifeManager* lives = LifeManager::GetInstance();
  if (!_label || lives == nullptr) return;
  _label->text = magicFlag && lives->LifeFull() ? "00:00" : lives->GetTimeSinceLastGame();
}
