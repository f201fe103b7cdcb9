/*
 * Passes a click on to the bottom banner with this prop's __index, and shows focus by setting the
 * alpha of two light sprites to 1 or 0.
 */
#include "ui/game/PropItemScript.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "ui/game/GameBottomViewBanner.h"

// Looks up only the lights still missing, so references already set are kept. SetLights calls it
// too, so focus does not depend on OnEnable having run.
void PropItemScript::FindLights() {
  platform::GameObject* o = gameObject();
  if (o == nullptr) return;
  if (!light1Sprite) {
    if (platform::GameObject* c = o->FindChild("propLight1"))
      light1Sprite = c->GetComponent<platform::Sprite>();
  }
  if (!light2Sprite) {
    if (platform::GameObject* c = o->FindChild("propLight2"))
      light2Sprite = c->GetComponent<platform::Sprite>();
  }
}

void PropItemScript::OnEnable() { FindLights(); }

void PropItemScript::OnClick() {
  if (GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance())
    banner->NotifyPropClicked(__index);
}

void PropItemScript::SetLights(float alpha) {
  FindLights();
  if (platform::Sprite* s = light1Sprite.get()) s->SetAlpha(alpha);
  if (platform::Sprite* s = light2Sprite.get()) s->SetAlpha(alpha);
}

void PropItemScript::EnableFocus() { SetLights(1.0f); }
void PropItemScript::DisableFocus() { SetLights(0.0f); }
