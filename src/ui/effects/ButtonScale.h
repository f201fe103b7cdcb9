#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
class Texture;
}  // namespace platform

// A button that shrinks a little while held and comes back to exactly the
// scale it was made with.
class UISpriteButtonScale : public platform::Behaviour {
 public:
  static constexpr float PRESSED_FACTOR = 0.9f;
  void Awake() override;
  void OnPress(bool pressed) override;
  platform::Ref<platform::Sprite> _sprite;
  platform::Vec3 origScale;
};

// The same for a picture button, a little less.
class UITextureButtonScale : public platform::Behaviour {
 public:
  static constexpr float PRESSED_FACTOR = 0.95f;
  void Awake() override;
  void OnPress(bool pressed) override;
  platform::Ref<platform::Texture> _sprite;
  platform::Vec3 origScale;
};
