/*
 * Finds the bar's fill sprite under its object, empties it and hands it to ComboManager, which
 * then sets the fill as actions come in.
 */
#include "pieces/ComboSlider.h"

#include "pieces/ComboManager.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"

ComboSlider* ComboSlider::_instance = nullptr;

void ComboSlider::Start() {
  _instance = this;
  if (platform::GameObject* child = gameObject()->FindChild(FILL_CHILD))
    _fillSprite = child->GetComponent<platform::Sprite>();
  UpdateAmt(0.0f);
  ComboManager::GetInstance()->SetComboBar(_fillSprite.get());
}

void ComboSlider::OnDestroy() {
  // A newer slider may already hold the slot, so it is cleared only by its current holder.
  if (_instance == this) _instance = nullptr;
}

void ComboSlider::UpdateAmt(float a) {
  if (platform::Sprite* s = _fillSprite.get()) s->fillAmount = a;
}
