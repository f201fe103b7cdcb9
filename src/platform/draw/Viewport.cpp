/*
 * Converts between screen pixels and world units with one scale for both axes around a centre,
 * taken from a camera or, without one, from the design area.
 */
#include "platform/draw/Viewport.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Camera.h"

namespace platform {

Viewport::Viewport(int screenWidth, int screenHeight, Vec2 center, float unitsPerPixel)
    : width_(std::max(screenWidth, 1)),
      height_(std::max(screenHeight, 1)),
      center_(center),
      unitsPerPixel_(unitsPerPixel) {}

Viewport Viewport::For(const Scene& scene, int screenWidth, int screenHeight) {
  return For(scene.MainCamera(), screenWidth, screenHeight);
}

Viewport Viewport::For(const Camera* cam, int screenWidth, int screenHeight) {
  float w = static_cast<float>(std::max(screenWidth, 1));
  float h = static_cast<float>(std::max(screenHeight, 1));
  if (cam != nullptr) {
    // orthographicSize is half the visible height: 480 on a screen 960 high gives 1 unit per
    // pixel, whatever the width.
    return Viewport(screenWidth, screenHeight, cam->gameObject()->WorldPosition().xy(),
                    2.0f * cam->orthographicSize / h);
  }
  // The larger ratio makes the whole design area fit: 1280 x 960 gives max(0.5, 1) = 1, with extra
  // world at the sides.
  return Viewport(screenWidth, screenHeight, {}, std::max(kDesignWidth / w, kDesignHeight / h));
}

Vec2 Viewport::ScreenToWorld(Vec2 screen) const {
  Vec2 half{width_ * 0.5f, height_ * 0.5f};
  return center_ + (screen - half) * unitsPerPixel_;
}

Vec2 Viewport::WorldToScreen(Vec2 world) const {
  Vec2 half{width_ * 0.5f, height_ * 0.5f};
  if (unitsPerPixel_ == 0.0f) return half;
  return half + (world - center_) / unitsPerPixel_;
}

Rect Viewport::WorldRect() const {
  return Rect::FromCenter(center_, Vec2(width_ * unitsPerPixel_, height_ * unitsPerPixel_));
}

}  // namespace platform
