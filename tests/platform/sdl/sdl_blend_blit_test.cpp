// The blend loops must give SDL_BlitSurface's bits exactly, whatever the
// modulation, size, placement and clip: the window's pictures and the
// headless screenshots are compared byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/BlendBlit.h"

using namespace platform;

namespace {

// Owns the source and both destinations for one case. SDL_FreeSurface accepts null, so leaving a
// test early through a failed ASSERT frees whatever had been created.
struct Surfaces {
  SDL_Surface* src = nullptr;
  SDL_Surface* ours = nullptr;
  SDL_Surface* sdl = nullptr;
  ~Surfaces() {
    SDL_FreeSurface(src);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
  }
};

// Sources mix clear, opaque and half-covered pixels, as drawn art has.
void FillSource(SDL_Surface* s, std::mt19937& rng) {
  auto* p = static_cast<std::uint32_t*>(s->pixels);
  // Walks the pixels as one flat run, which holds because a 32-bit surface made by SDL has rows of
  // exactly w * 4 bytes.
  for (int i = 0; i < s->w * s->h; ++i) {
    std::uint32_t v = rng();
    if (i % 5 == 0) v |= 0xFF000000u;
    // Clearing comes after the opaque rule, so an index divisible by both, such as 35, ends up
    // clear. The colour bits stay random, so a loop that let a clear pixel's colour through would
    // be noticed.
    if (i % 7 == 0) v &= 0x00FFFFFFu;
    p[i] = v;
  }
}

// Both destinations start from the same random bits.
void FillRandom(SDL_Surface* a, SDL_Surface* b, std::mt19937& rng) {
  auto* pa = static_cast<std::uint32_t*>(a->pixels);
  auto* pb = static_cast<std::uint32_t*>(b->pixels);
  // The full 32 bits are filled, including the byte that the RGB888 layout does not use. The
  // comparison covers that byte too, so the blend loops must leave in it what SDL leaves.
  for (int i = 0; i < a->w * a->h; ++i) pa[i] = pb[i] = rng();
}

// The first differing pixel, or "" when both surfaces hold the same bits.
std::string FirstDifference(const SDL_Surface* a, const SDL_Surface* b) {
  // Both surfaces must have the same size and no row padding, as the size is taken from the first
  // alone.
  const auto* pa = static_cast<const std::uint32_t*>(a->pixels);
  const auto* pb = static_cast<const std::uint32_t*>(b->pixels);
  for (int i = 0; i < a->w * a->h; ++i) {
    if (pa[i] != pb[i]) {
      char text[96];
      // The flat index is turned back into a position: on a surface 40 wide, index 85 is pixel (5,
      // 2).
      std::snprintf(text, sizeof text, "pixel (%d, %d): ours %08x, SDL %08x", i % a->w, i / a->w,
                    pa[i], pb[i]);
      return text;
    }
  }
  return "";
}

struct Case {
  const char* name;
  SDL_Color mod;
  int w, h;
  int x, y;       // where the source's top left lands
  SDL_Rect clip;  // on a 40 x 30 destination
};

// Widths such as 13 and 17 leave pixels over after groups of eight or four. Placements exercise
// the clipping: 17 x 11 at (-6, -4) starts at source pixel (6, 4) and draws 11 x 7, while 30 x 20
// at (2, 3) under the clip at (7, 5) starts at source pixel (5, 2) and draws 9 x 6. "nearly whole"
// ends exactly on the bottom right corner.
const Case kCases[] = {
    {"plain inside", {255, 255, 255, 255}, 13, 9, 5, 4, {0, 0, 40, 30}},
    {"plain one pixel", {255, 255, 255, 255}, 1, 1, 3, 3, {0, 0, 40, 30}},
    {"plain off the top left", {255, 255, 255, 255}, 17, 11, -6, -4, {0, 0, 40, 30}},
    {"plain off the bottom right", {255, 255, 255, 255}, 17, 11, 30, 25, {0, 0, 40, 30}},
    {"plain cut by the clip", {255, 255, 255, 255}, 30, 20, 2, 3, {7, 5, 9, 6}},
    {"plain wider than the output", {255, 255, 255, 255}, 60, 7, -10, 2, {0, 0, 40, 30}},
    {"fading", {255, 255, 255, 128}, 13, 9, 5, 4, {0, 0, 40, 30}},
    {"nearly gone", {255, 255, 255, 1}, 8, 8, 0, 0, {0, 0, 40, 30}},
    {"nearly whole", {255, 255, 255, 254}, 9, 3, 31, 27, {0, 0, 40, 30}},
    {"gone", {255, 255, 255, 0}, 6, 6, 2, 2, {0, 0, 40, 30}},
    {"tinted", {200, 100, 50, 255}, 13, 9, -3, 4, {0, 0, 40, 30}},
    {"tinted and fading", {200, 100, 50, 77}, 21, 14, 25, -5, {0, 0, 40, 30}},
    {"black tint", {0, 0, 0, 254}, 5, 7, 1, 1, {0, 0, 40, 30}},
    {"one channel kept", {255, 0, 255, 200}, 16, 16, 10, 10, {12, 11, 3, 17}},
    {"tint cut by the clip", {90, 255, 255, 255}, 40, 30, 0, 0, {3, 4, 33, 1}},
    {"wholly outside", {200, 100, 50, 77}, 10, 10, 45, 5, {0, 0, 40, 30}},
    {"outside the clip", {255, 255, 255, 255}, 10, 10, 0, 0, {20, 20, 10, 10}},
};

// Each output layout, with the eight-pixel loops (where the processor has
// them) and with the four-pixel ones.
class BlendBlitTest : public ::testing::TestWithParam<std::tuple<Uint32, bool>> {
 protected:
  void SetUp() override { BlendBlit::AllowWideLoops(std::get<1>(GetParam())); }
  // The switch is shared by the whole program, so a narrow run has to turn the wide loops back on
  // for whatever runs next.
  void TearDown() override { BlendBlit::AllowWideLoops(true); }
};

TEST_P(BlendBlitTest, GivesSdlsBitsForEveryCase) {
  const Uint32 format = std::get<0>(GetParam());
  // A fixed seed makes a failure repeatable. The generator runs on from case to case, so inserting
  // a case changes the pixels of those after it.
  std::mt19937 rng(11);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Surfaces s;
    s.src = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    s.ours = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, format);
    s.sdl = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, format);
    ASSERT_TRUE(s.src && s.ours && s.sdl);
    FillSource(s.src, rng);
    FillRandom(s.ours, s.sdl, rng);

    // Blend mode and modulation are state of the source surface that SDL's blit reads; Blend is
    // given the same modulation as an argument.
    SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(s.src, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetSurfaceAlphaMod(s.src, c.mod.a);
    // Only SDL's destination carries the clip; our loops receive it as a parameter.
    SDL_SetClipRect(s.sdl, &c.clip);
    // SDL writes the clipped rectangle back into this one, so it is a copy, and Blend below uses
    // the case's own position.
    SDL_Rect at{c.x, c.y, c.w, c.h};
    SDL_BlitSurface(s.src, nullptr, s.sdl, &at);
    BlendBlit::Blend(static_cast<const std::uint32_t*>(s.src->pixels), s.src->pitch, c.w, c.h,
                     s.ours, c.x, c.y, c.clip, c.mod);
    EXPECT_EQ(FirstDifference(s.ours, s.sdl), "");
  }
}

// Every source alpha against every source colour, over random
// destinations, for the modulations the game's fades and tints pass through.
TEST_P(BlendBlitTest, GivesSdlsBitsForEveryAlphaAndColour) {
  const Uint32 format = std::get<0>(GetParam());
  const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 255, 255, 3},  {255, 255, 255, 129},
                            {255, 255, 255, 252}, {17, 128, 240, 255}, {255, 64, 1, 180}};
  std::mt19937 rng(3);
  for (const SDL_Color& mod : mods) {
    SCOPED_TRACE(std::to_string(mod.r) + " " + std::to_string(mod.g) + " " + std::to_string(mod.b) +
                 " " + std::to_string(mod.a));
    Surfaces s;
    s.src = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    s.ours = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
    s.sdl = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
    ASSERT_TRUE(s.src && s.ours && s.sdl);
    auto* p = static_cast<std::uint32_t*>(s.src->pixels);
    // Alpha runs down the rows and the colour value across the columns: red is c, green 255 - c,
    // blue c * 7 modulo 256. Row 128, column 40 holds 0x8028D718. Differing channels expose any
    // that are swapped.
    for (std::uint32_t a = 0; a < 256; ++a) {
      for (std::uint32_t c = 0; c < 256; ++c)
        p[a * 256 + c] = (a << 24) | (c << 16) | ((255 - c) << 8) | ((c * 7) & 255);
    }
    FillRandom(s.ours, s.sdl, rng);
    SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(s.src, mod.r, mod.g, mod.b);
    SDL_SetSurfaceAlphaMod(s.src, mod.a);
    SDL_BlitSurface(s.src, nullptr, s.sdl, nullptr);
    BlendBlit::Blend(p, s.src->pitch, 256, 256, s.ours, 0, 0, SDL_Rect{0, 0, 256, 256}, mod);
    EXPECT_EQ(FirstDifference(s.ours, s.sdl), "");
  }
}

// Coarse art stretched by whole factors, as SDL's scaled blit lands it:
// wide spans (where a stepping that drifts would show), single texels cut
// short, factors that divide 65536 and ones that do not.
struct Stretch {
  const char* name;
  SDL_Color mod;
  int texelsW, texelsH;
  // For BlendStretched to draw, the width and height must be whole multiples of the texel counts,
  // though the two factors may differ.
  SDL_Rect to;  // on a 700 x 60 destination
};

// The factors run from 2 (9 x 4 to 18 x 8) to 32 (13 x 1 to 416 x 32), with 3 and 7 among those
// that do not divide 65536. The last two differ by axis: 1 x 6 to 2 x 54 is 2 across and 9 down.
const Stretch kStretches[] = {
    {"whole factor of two", {255, 255, 255, 255}, 9, 4, {3, 2, 18, 8}},
    {"a mask's factor, fading", {255, 255, 255, 184}, 107, 7, {1, 3, 428, 28}},
    {"a backdrop's factor, black", {0, 0, 0, 153}, 13, 1, {5, 10, 416, 32}},
    {"three, tinted, wide", {200, 100, 50, 77}, 220, 5, {2, 1, 660, 15}},
    {"seven, across the whole row", {17, 128, 240, 255}, 99, 3, {0, 0, 693, 21}},
    {"one texel cut short", {255, 255, 255, 128}, 1, 1, {40, 7, 3, 5}},
    {"one column cut short, many rows", {255, 64, 1, 180}, 1, 6, {600, 0, 2, 54}},
};

TEST_P(BlendBlitTest, StretchedGivesSdlsScaledBitsForEveryCase) {
  const Uint32 format = std::get<0>(GetParam());
  std::mt19937 rng(5);
  for (const Stretch& c : kStretches) {
    SCOPED_TRACE(c.name);
    Surfaces s;
    s.src = SDL_CreateRGBSurfaceWithFormat(0, c.texelsW, c.texelsH, 32, SDL_PIXELFORMAT_ARGB8888);
    s.ours = SDL_CreateRGBSurfaceWithFormat(0, 700, 60, 32, format);
    s.sdl = SDL_CreateRGBSurfaceWithFormat(0, 700, 60, 32, format);
    ASSERT_TRUE(s.src && s.ours && s.sdl);
    FillSource(s.src, rng);
    FillRandom(s.ours, s.sdl, rng);
    SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(s.src, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetSurfaceAlphaMod(s.src, c.mod.a);
    SDL_Rect at = c.to;
    // A failed SDL call would leave nothing to compare against, so the test stops here.
    ASSERT_EQ(SDL_BlitScaled(s.src, nullptr, s.sdl, &at), 0);
    // The result tells whether anything was drawn; a refusal must fail the test here, not show up
    // as a pixel difference.
    ASSERT_TRUE(BlendBlit::BlendStretched(static_cast<const std::uint32_t*>(s.src->pixels),
                                          s.src->pitch, c.texelsW, c.texelsH, s.ours, c.to,
                                          SDL_Rect{0, 0, 700, 60}, c.mod));
    EXPECT_EQ(FirstDifference(s.ours, s.sdl), "");
  }
}

// What SDL would cut or step otherwise is left to SDL, untouched.
TEST_P(BlendBlitTest, StretchedDrawsNothingItCannotLandAsSdlDoes) {
  const Uint32 format = std::get<0>(GetParam());
  struct Refusal {
    const char* name;
    int texelsW, texelsH;
    SDL_Rect to, clip;
  };
  // Each entry breaks one condition and keeps the rest. 4 to 10 is no whole factor, nor is 3 to 7;
  // the third has factor 4 both ways but loses two columns to the clip; the fourth reaches x 46
  // and y 34 on a 40 x 30 output.
  const Refusal refusals[] = {
      {"not a whole factor across", 4, 2, {0, 0, 10, 4}, {0, 0, 40, 30}},
      {"not a whole factor down", 2, 3, {0, 0, 4, 7}, {0, 0, 40, 30}},
      {"cut by the clip", 4, 2, {0, 0, 16, 8}, {2, 0, 38, 30}},
      {"off the output", 4, 2, {30, 26, 16, 8}, {0, 0, 40, 30}},
  };
  std::mt19937 rng(9);
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.name);
    Surfaces s;
    s.src = SDL_CreateRGBSurfaceWithFormat(0, c.texelsW, c.texelsH, 32, SDL_PIXELFORMAT_ARGB8888);
    s.ours = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, format);
    s.sdl = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, format);
    ASSERT_TRUE(s.src && s.ours && s.sdl);
    FillSource(s.src, rng);
    FillRandom(s.ours, s.sdl, rng);
    EXPECT_FALSE(BlendBlit::BlendStretched(static_cast<const std::uint32_t*>(s.src->pixels),
                                           s.src->pitch, c.texelsW, c.texelsH, s.ours, c.to, c.clip,
                                           SDL_Color{255, 255, 255, 200}));
    // SDL draws nothing in this test. Its surface serves as the copy of the starting bits, so
    // equality means that the refused call wrote no pixel.
    EXPECT_EQ(FirstDifference(s.ours, s.sdl), "");
  }
}

// Two layouts times two loop widths give four runs of each test.
INSTANTIATE_TEST_SUITE_P(
    Outputs, BlendBlitTest,
    ::testing::Combine(::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888),
                       ::testing::Bool()),
    [](const auto& info) {
      // Builds a readable suffix such as "argb_wide"; GoogleTest needs these to be unique and made
      // of letters, digits and underscores.
      return std::string(std::get<0>(info.param) == SDL_PIXELFORMAT_ARGB8888 ? "argb" : "rgb") +
             (std::get<1>(info.param) ? "_wide" : "_narrow");
    });

}  // namespace
