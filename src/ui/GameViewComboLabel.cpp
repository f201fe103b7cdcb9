/*
 * Finds the label on enabling, then rewrites it every frame; without a combo manager it reads
 * "Combo 0".
 */
#include "ui/GameViewComboLabel.h"

#include <string>

#include "pieces/ComboManager.h"
#include "platform/GameObject.h"
#include "platform/Label.h"

void GameViewComboLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewComboLabel::Update() {
  if (!_label) return;
  ComboManager* combo = ComboManager::GetInstance();
  _label->text = "Combo " + std::to_string(combo != nullptr ? combo->GetCombo() : 0);
}
