#pragma once

#include "ui/views/MyUIRoot.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

class GameEngine;

// The scene objects a stage needs: the board root "GameEngine" with its
// "Anchor" and panels, placed as the screen fit places them on a 640 x 960
// screen without an ad banner, a backdrop, and the game screen's parts.
class StageScene {
 public:
  // Board root in design units: (-640, -740) / manual height, scale
  // 2 / manual height, with a manual height of 2 world units per 960.
  static constexpr float kEngineX = -320.0f;
  static constexpr float kEngineY = -370.0f;
  static constexpr float kAnchorX = MyUIRoot::GAME_PANEL_X;
  static constexpr float kAnchorY = MyUIRoot::GAME_PANEL_Y;
  static constexpr float kAnchorScale = MyUIRoot::GAME_PANEL_SCALE;
  static constexpr float kClipMargin = 12.0f;

  // Builds the objects; with stage above 0 that stage starts in the first
  // frame. Returns the "GameEngine" object.
  static platform::GameObject* Build(platform::Scene& scene, int stage);
  static GameEngine* Engine(platform::Scene& scene);
};
