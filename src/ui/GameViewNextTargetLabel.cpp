#include "ui/GameViewNextTargetLabel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Label.h"

void GameViewNextTargetLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewNextTargetLabel::Update() {
  // Nothing to print: the label is only kept.
}
