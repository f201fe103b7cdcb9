#include "pieces/ComboLabel.h"

#include <string>

#include "pieces/ComboManager.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "texts/LangManager.h"

void ComboLabel::Start() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void ComboLabel::Update() {
  platform::Label* label = _label.get();
  if (label == nullptr) return;
  label->text = LangManager::GetInstance()->GetString(TEXT_INDEX) +
                std::to_string(ComboManager::GetInstance()->GetCombo());
}
