#pragma once

#include <string>

namespace platform {
class GameObject;
}

// Rising texts over the game screen: "+80" in the number font, praise words
// in the message font. Each text rises, fades and removes itself.
class FloatingTextManager {
 public:
  static constexpr float DEFAULT_FLOAT_SPEED = 0.5f;
  static constexpr float NUMBER_FONT_SIZE = 44.0f;
  static constexpr float MESSAGE_FONT_SIZE = 40.0f;

  // floatSpeed: design units risen per frame at 60 frames a second.
  static platform::GameObject* DisplayTextAt(platform::GameObject* parent, float x, float y,
                                             const std::string& message, float scale,
                                             float floatSpeed);
  static platform::GameObject* DisplayTextAt(platform::GameObject* parent, float x, float y,
                                             const std::string& message);
};
