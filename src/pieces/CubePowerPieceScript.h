#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}  // namespace platform

// A power bolt: a streak that runs along a row or a column of the board,
// widening as it goes, and strikes every cell it passes. It removes itself
// once it is well beyond the board.
class CubePowerPieceScript : public platform::Behaviour {
 public:
  static constexpr int DIRECT_UP = 1;
  static constexpr int DIRECT_DOWN = 2;
  static constexpr int DIRECT_LFET = 3;
  static constexpr int DIRECT_RIGHT = 4;
  static constexpr float SPEED = 1500.0f;
  static constexpr float SCALE_STEP = 0.6f;
  static constexpr int FRAME_GAP = 4;
  static constexpr float MAGIC_NUM = 500.0f;

  void Start() override;
  void Update() override;
  void SetDirection(int direct) { direction = direct; }

  int direction = DIRECT_UP;
  int frameIndex = 0;
  platform::Ref<platform::Sprite> _sprite;
  platform::Ref<platform::Sprite> _sprite1;

 private:
  // Strikes each cell from the one under `from` to the one under `to`.
  void StrikeCells(float from, float to, float fixed, bool alongX);
};
