#pragma once

#include <SDL.h>

namespace platform {

// What the desktop around a window can do for it.
class DesktopWindowManager {
 public:
  // False when the window sits on an X server with no window manager
  // running: nobody there resizes a window that asks to be fullscreen, so
  // SDL's fullscreen would leave the window as it was while SDL draws for
  // the whole display. True on every other system, and when it cannot tell.
  static bool CanMakeFullscreen(SDL_Window* window);
};

}  // namespace platform
