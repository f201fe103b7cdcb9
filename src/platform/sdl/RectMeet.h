#pragma once

#include <SDL.h>

#include <algorithm>

namespace platform {

// Whether two rectangles share a pixel, as SDL_HasIntersection tells, but
// inlined: the kept layer asks it of every pair of drawables each picture.
inline bool RectsMeet(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return false;
  return std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) &&
         std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}

}  // namespace platform
