#pragma once

#include <cstdint>
#include <set>
#include <tuple>

namespace platform {
class HeadlessRunner;
}

// Plays whatever stage is on the board as a player would, through pointer
// drags on the pieces' screen positions: the swap whose lines cover the most
// cells that are not gold yet, then the most pieces.
class StagePlayer {
 public:
  explicit StagePlayer(platform::HeadlessRunner& runner) : runner_(runner) {}

  // One frame: a drag when the board takes one. Returns true when a drag
  // was sent.
  bool Step();

 private:
  platform::HeadlessRunner& runner_;
  std::int64_t waitUntil_ = 0;
  int swapsSeen_ = -1;
  std::set<std::tuple<int, int, int, int>> refused_;
};
