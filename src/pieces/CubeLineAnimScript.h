#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}  // namespace platform

// Runs the selection line through its eight pictures, four frames each.
class CubeLineAnimScript : public platform::Behaviour {
 public:
  static constexpr int MAX_AMIN_CLIPS = 8;
  static constexpr int ANIM_FRAME_PER_CLIP = 4;

  void Start() override;
  void Update() override;

  int clipIndex = 1;
  int frameIndex = 0;
  platform::Ref<platform::Sprite> _sprite;
};
