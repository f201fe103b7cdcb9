#pragma once

#include "platform/scene/Behaviour.h"

// The time prop's clock flying to the moves and time display of the top
// banner; on arrival the stage clock gets a minute back and the prop is
// paid for.
class TimePropBulletScript : public platform::Behaviour {
 public:
  static constexpr float FLY_TIME = 0.75f;
  static constexpr float ADD_SECONDS = 60.0f;

  void Start() override;
  void OnDestroy() override;
  void OnTweenComplete();
  // The prop's effect: the minute added, the price paid.
  static void Land(int price);

  // Held back by the bottom banner until the bullet lands.
  int price = 0;

 private:
  bool _landed = false;
};
