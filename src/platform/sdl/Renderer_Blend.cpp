// Sprites blended on the window's surface by loops of our own: SDL's
// per-pixel path for tinted and fading ones is several times slower.
#include "platform/sdl/BlendBlit.h"
#include "platform/sdl/Renderer.h"

namespace platform {

// Blends textures straight into the output surface's pixels with the BlendBlit loops, leaving to
// SDL what does not qualify. Both blenders first ask StraightOutput, which vets the texture, the
// source rectangle and the surface and hands back the colour and alpha modulation. They then take
// the renderer's clip, flush its queue, lock the texture and run the loop.
SDL_Surface* Renderer::StraightOutput(SDL_Texture* texture, const SDL_Rect& src, SDL_Color* mod) {
  // With a render target set, drawing belongs in that texture and not on the surface.
  if ((blendWindow_ == nullptr && blendSurface_ == nullptr) ||
      SDL_GetRenderTarget(renderer_) != nullptr)
    return nullptr;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  // Opaque art is SDL's to draw, as it has always been.
  if (atlas_.Opaque(texture)) return nullptr;
  // SDL locks only streaming textures, and the loops read four-byte ARGB pixels.
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
    return nullptr;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  *mod = {255, 255, 255, 255};
  SDL_GetTextureBlendMode(texture, &mode);
  SDL_GetTextureColorMod(texture, &mod->r, &mod->g, &mod->b);
  SDL_GetTextureAlphaMod(texture, &mod->a);
  if (mode != SDL_BLENDMODE_BLEND) return nullptr;
  // The loops read raw memory, so src must lie wholly inside the texture: x 250 with w 10 in a
  // texture 256 wide ends at 260 and is refused.
  if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > w || src.y + src.h > h)
    return nullptr;
  SDL_Surface* out = blendWindow_ != nullptr ? SDL_GetWindowSurface(blendWindow_) : blendSurface_;
  return BlendBlit::Takes(out) ? out : nullptr;
}

bool Renderer::BlendStraight(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) {
  if (src.w != dst.w || src.h != dst.h) return false;
  SDL_Color mod{};
  SDL_Surface* out = StraightOutput(texture, src, &mod);
  if (out == nullptr) return false;
  SDL_Rect clip{0, 0, out->w, out->h};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_RenderGetClipRect(renderer_, &clip);
    // An empty clip leaves nothing to draw, which counts as done, so the caller does not turn to
    // SDL.
    if (SDL_RectEmpty(&clip)) return true;
  }
  void* pixels = nullptr;
  int pitch = 0;
  // What SDL has queued lands first, as it would have.
  SDL_RenderFlush(renderer_);
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  // pitch is in bytes: with src at (3, 2) and a pitch of 1024, the first pixel is 2 * 1024 + 3 * 4
  // = 2060 bytes in.
  const auto* first = static_cast<const std::uint8_t*>(pixels) +
                      static_cast<std::ptrdiff_t>(src.y) * pitch + src.x * 4;
  BlendBlit::Blend(reinterpret_cast<const std::uint32_t*>(first), pitch, src.w, src.h, out, dst.x,
                   dst.y, clip, mod);
  SDL_UnlockTexture(texture);
  return true;
}

bool Renderer::BlendStretchedStraight(SDL_Texture* texture, const SDL_Rect& src,
                                      const SDL_Rect& dst) {
  SDL_Color mod{};
  SDL_Surface* out = StraightOutput(texture, src, &mod);
  if (out == nullptr) return false;
  SDL_Rect clip{0, 0, out->w, out->h};
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
  void* pixels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(renderer_);
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  const auto* first = static_cast<const std::uint8_t*>(pixels) +
                      static_cast<std::ptrdiff_t>(src.y) * pitch + src.x * 4;
  // The loop may refuse this stretch; its answer is held until the texture is unlocked, then
  // passed on.
  const bool done = BlendBlit::BlendStretched(reinterpret_cast<const std::uint32_t*>(first), pitch,
                                              src.w, src.h, out, dst, clip, mod);
  SDL_UnlockTexture(texture);
  return done;
}

}  // namespace platform
