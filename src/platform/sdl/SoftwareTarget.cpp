/*
 * Draws off screen into a 32-bit ARGB surface through SDL's software renderer, for reading back
 * single pixels or saving a PNG. SDL queues draw calls, so both ways of reading flush the renderer
 * first.
 */
#include "platform/sdl/SoftwareTarget.h"

#include "platform/sdl/PngWriter.h"
#include "platform/services/Log.h"

namespace platform {

SoftwareTarget::SoftwareTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ == nullptr) {
    Log::Warn("Render", std::string("no picture surface: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    Log::Warn("Render", std::string("no software renderer: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SoftwareTarget::~SoftwareTarget() {
  // The renderer goes first because it draws into the surface.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

std::uint32_t SoftwareTarget::Pixel(int x, int y) {
  // Out of range gives 0, the same value as a fully transparent black pixel.
  if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  if (renderer_ != nullptr) SDL_RenderFlush(renderer_);
  // Pitch counts bytes, x whole pixels: with pitch 400, (3, 2) starts at byte 800 + 12.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool SoftwareTarget::WritePng(const std::string& path) {
  if (renderer_ != nullptr) SDL_RenderFlush(renderer_);
  return platform::WritePng(surface_, path);
}

}  // namespace platform
