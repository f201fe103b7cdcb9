#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// An SDL_Surface with a software SDL_Renderer on it: draws without any video
// driver, and the same drawing gives the same bytes on every run.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height);
  ~SoftwareTarget();
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }

  // 0xAARRGGBB of one pixel (after the renderer's drawing is flushed).
  std::uint32_t Pixel(int x, int y);
  bool WritePng(const std::string& path);

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
