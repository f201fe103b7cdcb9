#pragma once

#include <string>

namespace platform {
class GameObject;
}

// Rising texts over the board and the game screen: "+80" in the number
// font, praise words in the message font. Each text rises for 81 frames,
// fades over the second half and removes itself.
class FloatingTextManager {
 public:
  static constexpr float DEFAULT_FLOAT_SPEED = 0.4f;
  static constexpr float NUMBER_FONT_SIZE = 44.0f;
  static constexpr float MESSAGE_FONT_SIZE = 40.0f;

  // floatSpeed: units risen per frame.
  static platform::GameObject* DisplayTextAt(platform::GameObject* parent, float x, float y,
                                             const std::string& message, float scale,
                                             float floatSpeed);
  static platform::GameObject* DisplayTextAt(platform::GameObject* parent, float x, float y,
                                             const std::string& message);
};
