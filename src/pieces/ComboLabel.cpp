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
  // Asked every frame: it also drains the combo's bar.
  const int combo = ComboManager::GetInstance()->GetCombo();
  const std::string_view caption = LangManager::GetInstance()->StringView(TEXT_INDEX);
  if (label == _shownLabel.get() && combo == _shownCombo && caption == _shownCaption) return;
  _shownLabel = label;
  _shownCombo = combo;
  _shownCaption.assign(caption);
  // No combo running, nothing to read: the label waits out of sight.
  label->SetAlpha(combo > 0 ? 1.0f : 0.0f);
  LabelText text;
  text << caption;
  text.Num(combo).WriteTo(label->text);
}
