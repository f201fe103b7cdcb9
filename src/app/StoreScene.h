#pragma once

namespace platform {
class GameObject;
}

// The store in the game's scene: the desktop billing client and the
// listener of its events, each on an object of its own under the managers.
class StoreScene {
 public:
  static void AddManagers(platform::GameObject* managers);
};
