#pragma once

#include <SDL.h>

#include <memory>

namespace platform {

// Shows damaged rectangles of an X11 window's SDL surface with plain
// XPutImage requests that are only flushed: SDL's own update waits for the
// X server's answer to each present (a round trip a frame). The pixels go
// into the request as they are sent, so the surface may be drawn on again
// at once. Xlib is opened at run time (SDL has already loaded it); without
// an X11 window, or with a surface the window's visual does not match,
// Open() says no and SDL's update is used.
class X11Present {
 public:
  X11Present();
  ~X11Present();
  X11Present(const X11Present&) = delete;
  X11Present& operator=(const X11Present&) = delete;

  bool Open(SDL_Window* window);
  // False when the rectangles could not be sent (use SDL's update).
  bool Put(SDL_Surface* surface, const SDL_Rect* rects, int count);

 private:
  struct Xlib;
  std::unique_ptr<Xlib> x_;
};

}  // namespace platform
