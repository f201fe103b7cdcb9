#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}  // namespace platform

// A sprite that breathes: it grows and fades in, then shrinks and fades
// out, 160 steps each way, for as long as it lives.
class CubePowerSniff : public platform::Behaviour {
 public:
  static constexpr float MAX_SCALE = 40.0f;
  static constexpr float SCALE_BASE = 80.0f;
  static constexpr float step = 0.25f;

  void Start() override;
  void Update() override;

  platform::Ref<platform::Sprite> _sprite;
  platform::Vec3 _origScale{1, 1, 1};
  float _scaleAmt = 0.0f;
  bool _scaleOut = true;
};
