#include "pieces/ComboLabel.h"

#include <string>
#include <utility>

#include "pieces/ComboManager.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "texts/LangManager.h"
#include "ui/game/LabelText.h"

void ComboLabel::Start() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void ComboLabel::Update() {
  platform::Label* label = _label.get();
  if (label == nullptr) return;
  const int combo = ComboManager::GetInstance()->GetCombo();
  // No combo running, nothing to read: the label waits out of sight.
  label->SetAlpha(combo > 0 ? 1.0f : 0.0f);
  LabelText text;
  text << LangManager::GetInstance()->StringView(TEXT_INDEX);
  text.Num(combo).WriteTo(label->text);
}
