#pragma once

#include "platform/draw/Math.h"

namespace platform {
class GameObject;
}

// The burst of a destroyed piece: a few shards of its colour fly out of the
// cell and fade within a third of a second, then remove themselves. The
// directions come from the cell, not from the game's random numbers, so a
// burst never changes what the board draws next.
class PieceBurst {
 public:
  static constexpr int kShards = 6;
  static constexpr float kSeconds = 0.32f;

  // Spawns the shards as children of panel, centred on at (the panel's
  // local units); cell is the cell's size. Returns how many were made.
  static int Spawn(platform::GameObject* panel, const platform::Vec3& at, int kind, float cell,
                   int row, int column);
  // The sprite of a shard of the given kind.
  static const char* ShardSprite(int kind);
  // Registers the shards' drawings (BoardArt::Register does it too).
  static void RegisterArt();
};
