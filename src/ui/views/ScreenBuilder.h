#pragma once

#include <string>

#include "platform/draw/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// Builds the interface of the game's one scene: the UI root "UI2DRoot" with
// its "Camera", the background, the title, the stage map, the game and
// about views, the window manager with its window templates, the fade mask
// and the view manager.
class ScreenBuilder {
 public:
  // Returns the UI root. The board's "GameEngine" object, when the scene
  // has one, should exist before (the screen fit places it at start).
  static platform::GameObject* Build(platform::Scene& scene);

  // Pieces used by the builders, in design units.
  static platform::GameObject* AddSprite(platform::GameObject* parent, const std::string& name,
                                         const std::string& sprite, float w, float h,
                                         platform::Vec3 at, int depth);
  static platform::GameObject* AddLabel(platform::GameObject* parent, const std::string& name,
                                        const std::string& text, float size, platform::Vec3 at,
                                        int depth, bool bold = true);
  // A labelled button: the sprite on the object, its text as a child.
  static platform::GameObject* AddButton(platform::GameObject* parent, const std::string& name,
                                         const std::string& sprite, const std::string& text,
                                         float w, float h, platform::Vec3 at, int depth);
  static std::string Text(int id);
};
