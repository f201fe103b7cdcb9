#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// The split picture of a destroyed fruit: turned at random, it grows from
// 0.8 to about 1.19 tiles, slowing down, and fades out over 24 steps.
class FruitSplitScript : public platform::Behaviour {
 public:
  static constexpr int LAST_FRAME = 24;
  static constexpr float SCALE_STEP_FLIP = 0.002f;
  void Start() override;
  void Update() override;
  platform::Ref<platform::Sprite> _sprite;
  int frameIndex = 0;
  float scaleStep = 0.04f;
  float scaleAmt = 0.8f;
};
