#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class GameCube;

// The hammer swinging down onto the piece it is a child of. The strike
// lands when the swing ends: the piece takes the hit, the board shakes and
// the hammer is paid for. A piece gone during the swing takes the hammer
// with it, and then nothing is paid.
class ChuiPropBulletScript : public platform::Behaviour {
 public:
  static constexpr float SWING_TIME = 0.1f;

  void Start() override;
  void OnDestroy() override;
  void SetTargetCube(GameCube* t);
  void RotationComplete();
  // A release on the piece with the hammer armed: the hammer is made as
  // the piece's child and its price held back; without a hammer to swing
  // the strike lands at once.
  static void Launch(GameCube& piece);
  // The hammer's hit on a piece, as the swing ends.
  static void Strike(GameCube* target, int price);

  platform::Ref<GameCube> targetObj;
  // Held back by the bottom banner until the strike lands.
  int price = 0;

 private:
  bool _done = false;
};
