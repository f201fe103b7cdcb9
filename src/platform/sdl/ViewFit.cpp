/*
 * Maps points between world units and output pixels through one uniform scale, flipping y because
 * world y grows upward and screen y downward.
 */
#include "platform/sdl/ViewFit.h"

#include <algorithm>

namespace platform {

float ViewFit::Scale() const {
  if (viewWidth <= 0 || viewHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return 1;
  // The smaller ratio keeps the whole view visible: 640x960 into 1280x960 gives min(2, 1) = 1, so
  // Left() is 320.
  return std::min(outputWidth / viewWidth, outputHeight / viewHeight);
}

float ViewFit::Left() const { return (outputWidth - Width()) / 2; }
float ViewFit::Top() const { return (outputHeight - Height()) / 2; }

void ViewFit::WorldToScreen(float wx, float wy, float* sx, float* sy) const {
  const float s = Scale();
  *sx = Left() + (wx - (centreX - viewWidth / 2)) * s;
  *sy = Top() + ((centreY + viewHeight / 2) - wy) * s;
}

void ViewFit::ScreenToWorld(float sx, float sy, float* wx, float* wy) const {
  const float s = Scale();
  *wx = (sx - Left()) / s + (centreX - viewWidth / 2);
  *wy = (centreY + viewHeight / 2) - (sy - Top()) / s;
}

}  // namespace platform
