#pragma once

#include "platform/draw/Math.h"

namespace platform {

class Camera;
class Scene;

// The mapping between screen pixels (origin bottom-left, y up) and world
// units, by the scene's main camera.
class Viewport {
 public:
  static constexpr float kDesignWidth = 640.0f;
  static constexpr float kDesignHeight = 960.0f;

  Viewport() = default;
  Viewport(int screenWidth, int screenHeight, Vec2 center, float unitsPerPixel);
  static Viewport For(const Scene& scene, int screenWidth, int screenHeight);
  // The same for a camera already found (nullptr: the design area).
  static Viewport For(const Camera* camera, int screenWidth, int screenHeight);

  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // World units covered by one pixel.
  float unitsPerPixel() const { return unitsPerPixel_; }
  Vec2 center() const { return center_; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // The visible world rectangle.
  Rect WorldRect() const;

 private:
  int width_ = 640;
  int height_ = 960;
  Vec2 center_;
  float unitsPerPixel_ = 1.0f;
};

}  // namespace platform
