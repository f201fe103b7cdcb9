#pragma once

#include "platform/scene/Behaviour.h"

// A burst: the picture starts large and keeps growing while it fades out
// in half a second, then removes itself.
class SpriteScaleAlphaOut : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;

  float startUpSizeW = 30.0f;
  float startUpSizeH = 30.0f;
  float scaleFactorX = 40.0f;  // scale gained per second
  float scaleFactorY = 40.0f;
  float alphaStep = 2.0f;  // alpha lost per second
};
