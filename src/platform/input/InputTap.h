#pragma once

#include <functional>
#include <string>

#include "platform/draw/Math.h"
#include "platform/input/Input.h"

namespace platform {

// What reaches the engine from outside between two frames: the backend's
// pointer and key events as it queues them (window pixels), the screen's
// size, and the application's pauses. A session recorder taps them all; a
// replay feeds them back in the same order before the same frame.
struct TappedInput {
  enum class Type { Down, Move, Up, Key, Text, Screen, Pause };
  Type type = Type::Down;
  Vec2 position{};
  Key key = Key::Other;
  bool down = false;  // Key: pressed; Pause: paused
  std::string text{};
  int width = 0;  // Screen
  int height = 0;
};

using InputTap = std::function<void(const TappedInput&)>;

}  // namespace platform
