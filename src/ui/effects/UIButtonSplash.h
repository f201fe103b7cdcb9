#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/widgets/Sprite.h"

// Press feedback of a button whose picture is its child "Background": the
// picture darkens while held and turns white when released, whatever tint
// it had in the scene.
class UIButtonSplash : public platform::Behaviour {
 public:
  void Start() override;
  void OnPress(bool pressed) override;
  void OnCloned(const platform::CloneMap& map) override;

  bool Splash() const { return _splash; }
  const platform::Color& OrignalColor() const { return _orignalColor; }

 private:
  platform::Ref<platform::Sprite> _background;
  platform::Color _orignalColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool _splash = false;
};
