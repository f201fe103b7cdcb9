/*
 * Shrinks a button while it is held, scaling from the size stored in Awake and not from the
 * current one, so repeated presses can't add up.
 */
#include "ui/effects/ButtonScale.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

namespace {

// A stored x of 2 with a factor of 0.9 gives 1.8 while held and 2 again on release.
void PressScale(platform::GameObject* o, const platform::Vec3& orig, float factor, bool pressed) {
  o->SetLocalScale(pressed ? platform::Vec3{orig.x * factor, orig.y * factor, orig.z * factor}
                           : orig);
}

}  // namespace

void UISpriteButtonScale::Awake() {
  _sprite = GetComponent<platform::Sprite>();
  origScale = gameObject()->localScale();
}

void UISpriteButtonScale::OnPress(bool pressed) {
  PressScale(gameObject(), origScale, PRESSED_FACTOR, pressed);
}

void UITextureButtonScale::Awake() {
  _sprite = GetComponent<platform::Texture>();
  origScale = gameObject()->localScale();
}

void UITextureButtonScale::OnPress(bool pressed) {
  PressScale(gameObject(), origScale, PRESSED_FACTOR, pressed);
}
