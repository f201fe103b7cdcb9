#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

namespace platform {

// Shows damaged rectangles of an X11 window's SDL surface with plain
// XPutImage requests that are only flushed: SDL's own update waits for the
// X server's answer to each present (a round trip a frame). The pixels go
// into the request as they are sent, so the surface may be drawn on again
// at once. Xlib is opened at run time (SDL has already loaded it); without
// an X11 window, or with a surface the window's visual does not match,
// Open() says no and SDL's update is used.
//
// Where the server shares memory with this process (MIT-SHM, libXext
// already loaded by SDL), small damage is copied into a shared segment and
// only the request goes through the socket; the segment is written again
// once the server has told it read the previous picture, and the socket is
// used meanwhile.
class X11Present {
 public:
  X11Present();
  ~X11Present();
  X11Present(const X11Present&) = delete;
  X11Present& operator=(const X11Present&) = delete;

  bool Open(SDL_Window* window);
  // False when the rectangles could not be sent (use SDL's update).
  bool Put(SDL_Surface* surface, const SDL_Rect* rects, int count);
  // Whether small damage goes through shared memory, and how many puts
  // have so far.
  bool shared() const;
  long sharedPuts() const { return sharedPuts_; }
  // The most a put through shared memory carries.
  static constexpr std::size_t kSharedBytes = 128u << 10;

 private:
  struct Xlib;
  bool PutShared(SDL_Surface* surface, const SDL_Rect* rects, int count);
  std::unique_ptr<Xlib> x_;
  long sharedPuts_ = 0;
};

}  // namespace platform
