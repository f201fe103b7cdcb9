#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}  // namespace platform

class GameCube;

// A white jewel from a mine on its way to a piece, which turns into a white
// jewel when it lands. While it flies the engine's count of white-jewel
// flights holds the pieces' presses; the last one to land looks for lines.
class WhiteJewelsFlyingScript : public platform::Behaviour {
 public:
  static constexpr float FLY_TIME = 0.8f;
  static constexpr float TURN_SPEED = 240.0f;  // degrees a second

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void SetTarget(int xCo, int yCo, GameCube* cubeScript);
  void FLyTweenCompleteHandle();

  platform::Ref<platform::Sprite> _sprite;
  int _xCo = 0;
  int _yCo = 0;
  platform::Ref<GameCube> targetCube;

 private:
  // Counted by the engine from launch until it lands or is destroyed.
  bool _inFlight = false;
};
