/*
 * Writes the life count, or "x" and the maximum, into the object's label on each update; without a
 * label or life manager the text stays as it is.
 */
#include "ui/map/CurrentLivesLabel.h"

#include <string>

#include "player/LifeManager.h"

void CurrentLivesLabel::Start() { _label = GetComponent<platform::Label>(); }

void CurrentLivesLabel::Update() {
  LifeManager* lives = LifeManager::GetInstance();
  if (!_label || lives == nullptr) return;
  _label->text =
      magicFlag ? "x" + std::to_string(lives->MaxLives()) : std::to_string(lives->CurrentLives());
}
