#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// The online services in the game's scene: their managers, the social
// library, and their parts of the screens (the avatars on the map, the
// hidden Facebook panel, the connect and daily-share buttons, the daily
// share window's content and the free continue on the pause window).
class ServicesScene {
 public:
  // On the managers' object; the social library gets an object of its own.
  static void AddManagers(platform::GameObject* managers);
  // After the interface is built (uiRoot is "UI2DRoot").
  static void Build(platform::Scene& scene, platform::GameObject* uiRoot);
  // Whether the social features are set up (a Facebook app id is set): the
  // connect and share buttons show only then.
  static bool SocialConfigured();
};
