/*
 * Converts the surface into a buffer laid out as cairo wants it, then lets cairo encode that as a
 * PNG.
 */
#include "platform/sdl/PngWriter.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/services/Log.h"

namespace platform {

bool WritePng(SDL_Surface* surface, const std::string& path) {
  if (surface == nullptr || surface->w < 1 || surface->h < 1) return false;
  const int width = surface->w, height = surface->h;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  // Cairo may ask for padding at the end of a row, so the size comes from its stride. The image
  // surface uses this memory without copying it, so the buffer has to outlive the surface.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(stride) * height);
  // Cairo's pixels are native-endian 32-bit words, as ARGB8888 is in SDL.
  if (SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                        SDL_PIXELFORMAT_ARGB8888, data.data(), stride) != 0) {
    Log::Warn("Screenshot", std::string("cannot convert the picture: ") + SDL_GetError());
    return false;
  }
  cairo_surface_t* image =
      cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_RGB24, width, height, stride);
  const cairo_status_t status = cairo_surface_write_to_png(image, path.c_str());
  cairo_surface_destroy(image);
  // The status was taken as a plain value, so it is still good after the surface is gone.
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::Warn("Screenshot", "cannot write " + path + ": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace platform
