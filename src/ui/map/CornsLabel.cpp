/*
 * Prints the user manager's Corns() on each update, once Start has found the label.
 */
#include "ui/map/CornsLabel.h"

#include <string>

#include "player/UserManager.h"

void CornsLabel::Start() { _label = GetComponent<platform::Label>(); }

void CornsLabel::Update() {
  if (_label) _label->text = std::to_string(UserManager::GetInstance()->Corns());
}
