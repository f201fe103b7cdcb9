/*
 * Declares a behaviour that limits its object's life by update count, not seconds.
 */
#pragma once

#include "platform/scene/Behaviour.h"

// Removes its object after 50 steps.
class DestroyMe2S : public platform::Behaviour {
 public:
  static constexpr int LIFE_TIME_BY_FRAME_COUNT = 50;
  void Start() override { _frames = 0; }
  void Update() override;
  int _frames = 0;
};
