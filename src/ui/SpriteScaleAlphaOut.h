#pragma once

#include "platform/Behaviour.h"

// A flash that grows and fades in half a second, then removes itself.
class SpriteScaleAlphaOut : public platform::Behaviour {
 public:
  void Update() override;

  float scaleFactorX = 40.0f;  // scale growth per second
  float scaleFactorY = 40.0f;
  float alphaStep = 2.0f;  // alpha lost per second
};
