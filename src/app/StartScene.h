#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// The plain scene shown until the game's screens exist: a backdrop, a row of
// gems that drop in, the title and a play button. Everything settles within
// a second, so an idle window then draws nothing new.
class StartScene {
 public:
  // Builds the scene under a root named "StartScene" and returns it.
  static platform::GameObject* Build(platform::Scene& scene);
  // Registers the drawings the scene uses (done by Build as well).
  static void RegisterArt();
};
