/*
 * Sets the sprite's whole colour on press and release, so a tint or alpha set earlier is replaced.
 */
#include "ui/effects/SpriteButtonSplash.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"

void SpriteButtonSplash::OnPress(bool pressed) {
  auto* widget = GetComponent<platform::Sprite>();
  if (widget == nullptr) return;
  widget->color =
      pressed ? platform::Color{0.7f, 0.7f, 0.7f, 1.0f} : platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
}
