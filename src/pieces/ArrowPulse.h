#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}  // namespace platform

// A pointer that flashes from 0.6 to full opacity while it is switched on.
class ArrowPulse : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  void Sniff(bool f);
  // Tween callbacks: once one has run, the colour breathes until Sniff(false).
  void FadeInFinish();
  void FadeOutFinish();

  float tweenTime = 0.2f;
  platform::Ref<platform::Sprite> _sprite;
  bool sniff = false;
  float alphaLevel = 0.6f;
  float alphaStep = 0.03f;
};
