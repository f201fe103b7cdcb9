#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"

// Coins rising off the board and homing in on the coin counter; on arrival
// the player gets the score of the object's ScoreBulet.
class CubeBuletScript : public platform::Behaviour {
 public:
  static constexpr int FLY_FRAMES = 100;

  void Start() override;
  void Update() override;

  int _frames = 0;
  float _targetX = -275.0f;
  float _targetY = 431.0f;
  platform::Vec3 _targetPos;
  // Steps of the rise; drawn from 10 to 19 at start.
  int WAIT_FRAMES = 30;
  float _speedFacter = 0.0f;
};
