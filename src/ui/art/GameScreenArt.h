#pragma once

// The drawings of the in-game screen (banner, stars, score bar, panels and
// the win and lose texts), registered with the procedural art by name.
class GameScreenArt {
 public:
  static void Register();
};
