/*
 * Rewrites the label as "Combo N" on each update, using 0 while there is no combo manager, once
 * OnEnable has found the label.
 */
#include "ui/game/GameViewComboLabel.h"

#include <string>

#include "pieces/ComboManager.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"

void GameViewComboLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewComboLabel::Update() {
  if (!_label) return;
  ComboManager* combo = ComboManager::GetInstance();
  _label->text = "Combo " + std::to_string(combo != nullptr ? combo->GetCombo() : 0);
}
