#pragma once

#include <functional>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// The game's one scene: the managers, the board engine's objects and the
// interface, starting on the title view.
class GameScene {
 public:
  // onQuit is what the quit question's OK does (closing the window).
  static platform::GameObject* Build(platform::Scene& scene, std::function<void()> onQuit = {});
};
