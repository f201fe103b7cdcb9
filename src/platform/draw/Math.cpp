/*
 * Builds affine maps from translation, rotation and scale and inverts them, both in the column
 * layout that Affine2::Apply reads.
 */
#include "platform/draw/Math.h"

namespace platform {

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // Zero determinant: no inverse exists, so every point maps to the origin.
  if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::FromTRS(Vec2 t, float rotationDegrees, Vec2 s) {
  float cs = 1.0f, sn = 0.0f;
  if (rotationDegrees != 0.0f) {
    float rad = rotationDegrees * kPi / 180.0f;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

}  // namespace platform
