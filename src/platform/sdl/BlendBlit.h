#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

// Blends ARGB8888 pixels over a 32-bit surface to the very bits that
// SDL_BlitSurface gives with SDL_BLENDMODE_BLEND and the same colour and
// alpha modulation: SDL blends a modulated (tinted or fading) source one
// channel at a time through its generic path, several times slower than
// these loops.
class BlendBlit {
 public:
  // Whether pixels can be blended into dst: ARGB8888 or RGB888.
  static bool Takes(const SDL_Surface* dst);
  // Blends the w x h pixels at src (pitch in bytes) with their top left at
  // (x, y) of dst, only inside clip (cut to dst), as SDL_BlitSurface would
  // with mod as the colour and alpha modulation.
  static void Blend(const std::uint32_t* src, int pitch, int w, int h, SDL_Surface* dst, int x,
                    int y, const SDL_Rect& clip, SDL_Color mod);
  // Blends texels stretched over dst's rectangle to, each by a whole
  // factor (to.w a multiple of texelsW, or one texel cut short; the same
  // down), as SDL's scaled blit with SDL_BLENDMODE_BLEND gives them, mod or
  // not. False, with nothing drawn, unless to lies wholly inside clip and dst.
  static bool BlendStretched(const std::uint32_t* src, int pitch, int texelsW, int texelsH,
                             SDL_Surface* dst, const SDL_Rect& to, const SDL_Rect& clip,
                             SDL_Color mod);
  // Whether the eight-pixel loops may run where the processor has AVX2 (on
  // by default); tests turn them off to check the four-pixel ones as well.
  static void AllowWideLoops(bool allow);
};

}  // namespace platform
