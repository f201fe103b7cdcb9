#include "ui/game/GameViewNextTargetLabel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"

void GameViewNextTargetLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewNextTargetLabel::Update() {
  // Nothing to print: the label is only kept.
}
