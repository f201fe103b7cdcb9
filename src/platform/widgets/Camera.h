#pragma once

#include "platform/scene/Component.h"

namespace platform {

// An orthographic camera looking down -z at its object's world (x, y).
// orthographicSize is half the visible height in world units; the width
// follows the screen's aspect. The renderer and hit tests use the scene's
// main camera (Scene::MainCamera); without one the view shows the 640 x 960
// design area centred on the origin, fitted to the screen.
class Camera : public Component {
 public:
  float orthographicSize = 480.0f;
  // Depth range along the view direction, from the camera's z; things
  // outside it are still drawn (the 2D renderer orders by depth, not z).
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool enabled = true;
};

}  // namespace platform
