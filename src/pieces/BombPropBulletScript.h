#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class GameCube;

// The bomb prop falling from its button onto a piece. It needs no living
// target: it goes off at the cell its piece last held, destroys the 3 x 3
// square around it and is paid for then.
class BombPropBulletScript : public platform::Behaviour {
 public:
  static constexpr float FLY_TIME = 0.9f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void SetTargetCube(GameCube* t);
  void OnTweenComplete();
  // A release on the piece with the bomb armed: the bomb is made at its
  // button and its price held back; without a bomb to throw it goes off
  // at once.
  static void Launch(GameCube& piece);
  // The bomb's blast at a cell, as the bullet lands.
  static void GoOff(int xCo, int yCo, int price);

  platform::Ref<GameCube> targetObj;
  // Held back by the bottom banner until the bomb goes off.
  int price = 0;

 private:
  void Follow();
  bool _done = false;
  int _xCo = -1;
  int _yCo = -1;
};
