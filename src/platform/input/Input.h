#pragma once

#include <string>

#include "platform/draw/Math.h"

namespace platform {

enum class Key { Escape, Return, Space, Backspace, Left, Right, Up, Down, F11, Other };

// Queries of the running engine's input (Engine::Current()), for game code.
// Screen positions are pixels with the origin at the bottom-left, y up.
class Input {
 public:
  static Vec2 PointerPosition();
  static bool PointerDown();
  static int TouchCount();
  // Went down / up during this frame; held now.
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool GetKey(Key key);
  // The text typed during this frame (UTF-8), empty when none.
  static std::string TypedText();
  static int ScreenWidth();
  static int ScreenHeight();
  static Vec2 ScreenToWorld(Vec2 screen);
  static Vec2 WorldToScreen(Vec2 world);
};

}  // namespace platform
