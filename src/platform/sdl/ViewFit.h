#pragma once

namespace platform {

// Fits a view of the world (width x height world units around a centre,
// y up) into an output of pixels, aspect kept, centred, with bars on the
// two sides that are left over.
struct ViewFit {
  float viewWidth = 640;
  float viewHeight = 960;
  float centreX = 0;
  float centreY = 0;
  int outputWidth = 640;
  int outputHeight = 960;

  // Pixels per world unit.
  float Scale() const;
  // The pixel rectangle the view occupies.
  float Left() const;
  float Top() const;
  float Width() const { return viewWidth * Scale(); }
  float Height() const { return viewHeight * Scale(); }

  void WorldToScreen(float wx, float wy, float* sx, float* sy) const;
  void ScreenToWorld(float sx, float sy, float* wx, float* wy) const;
};

}  // namespace platform
