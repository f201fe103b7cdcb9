// The kept layer as a surface of its own: SDL mends a target texture only
// through its own blits, and copies it out with a blit set up per rectangle.
#include <algorithm>
#include <cstring>

#include "platform/sdl/BlendBlit.h"
#include "platform/sdl/RectMeet.h"
#include "platform/sdl/Renderer.h"

namespace platform {

// Keeps the layer of settled drawing in ownBase_, using the output itself as the canvas.
// DrawOwnBase borrows the output band by band to redraw parts of the layer, and CopyFromBase puts
// parts of it back on show. Both fetch the surface anew through ReachableOutput on each call and
// do nothing when it gives null. Its checks on format, size and locking let the two surfaces share
// coordinates and be reached through plain pointers.
SDL_Surface* Renderer::ReachableOutput() const {
  if ((blendWindow_ == nullptr && blendSurface_ == nullptr) ||
      SDL_GetRenderTarget(renderer_) != nullptr)
    return nullptr;
  SDL_Surface* out = blendWindow_ != nullptr ? SDL_GetWindowSurface(blendWindow_) : blendSurface_;
  if (!BlendBlit::Takes(out) || SDL_MUSTLOCK(out) || out->format->format != outputFormat_)
    return nullptr;
  const SDL_Point size = OutputSize();
  if (out->w != size.x || out->h != size.y) return nullptr;
  return out;
}

// skip and painted run parallel to drawables, index for index.
void Renderer::DrawOwnBase(const std::vector<SDL_Rect>& rects,
                           const std::vector<Drawable>& drawables, const Frame& frame,
                           const std::vector<char>& skip, const std::vector<Painted>& painted) {
  SDL_Surface* out = ReachableOutput();
  if (out == nullptr) return;
  const SDL_Rect whole{0, 0, out->w, out->h};
  auto at = [](SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4);
  };
  // What SDL has queued lands first, as it would have.
  SDL_RenderFlush(renderer_);
  for (SDL_Rect r : rects) {
    // Cutting to the surface keeps the raw addresses below inside it, and dropping empty
    // rectangles keeps rowBytes from being zero in the division.
    if (!SDL_IntersectRect(&r, &whole, &r)) continue;
    // Counted once, however many bands it is drawn in.
    for (std::size_t i = 0; i < drawables.size(); ++i) {
      if (!skip[i] && RectsMeet(painted[i].bounds, r)) ++drawnLately_;
    }
    // Bands keep the copy of the output's pixels small.
    const std::size_t rowBytes = static_cast<std::size_t>(r.w) * 4;
    // A rectangle 640 wide has rows of 2560 bytes, so 98304 / 2560 gives bands of 38 rows; a row
    // larger than kBandBytes still gets a band of one.
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, kBandBytes / rowBytes));
    for (int y = r.y; y < r.y + r.h; y += bandRows) {
      const SDL_Rect band{r.x, y, r.w, std::min(bandRows, r.y + r.h - y)};
      bandPixels_.resize(rowBytes * static_cast<std::size_t>(band.h));
      for (int row = 0; row < band.h; ++row)
        std::memcpy(bandPixels_.data() + rowBytes * static_cast<std::size_t>(row),
                    at(out, band.x, band.y + row), rowBytes);
      SDL_RenderSetClipRect(renderer_, &band);
      // The band starts as opaque black, so nothing of the picture on show gets into the kept
      // layer.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &band);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      DrawWithin(band, drawables, frame, skip, painted, false);
      // SDL may still hold the drawing in its queue: unflushed, it would miss the copy below and
      // land later on the restored pixels.
      SDL_RenderFlush(renderer_);
      BlendBlit::Copy(at(out, band.x, band.y), out->pitch, band.w, band.h, ownBase_, band.x, band.y,
                      band);
      BlendBlit::Copy(reinterpret_cast<const std::uint32_t*>(bandPixels_.data()),
                      static_cast<int>(rowBytes), band.w, band.h, out, band.x, band.y, band);
    }
  }
  // Left set, the last band's clip would cut whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::CopyFromBase(const SDL_Rect& r) {
  SDL_Surface* out = ReachableOutput();
  if (out == nullptr || ownBase_ == nullptr) return;
  // Drawing queued earlier must land before the copy, or it would come out on top of it.
  SDL_RenderFlush(renderer_);
  SDL_Rect cut;
  const SDL_Rect whole{0, 0, ownBase_->w, ownBase_->h};
  if (!SDL_IntersectRect(&r, &whole, &cut)) return;
  // The source starts at cut, not r: an r with x -5 and w 20 copies 15 columns from x 0.
  const auto* from = reinterpret_cast<const std::uint32_t*>(
      static_cast<const std::uint8_t*>(ownBase_->pixels) +
      static_cast<std::ptrdiff_t>(cut.y) * ownBase_->pitch + cut.x * 4);
  BlendBlit::Copy(from, ownBase_->pitch, cut.w, cut.h, out, cut.x, cut.y, cut);
}

}  // namespace platform
