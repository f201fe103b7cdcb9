// A number that keeps changing (a score counting up) is set from a strip of
// its font's digits: what it draws and the sizes it lays out must be those
// of SDL_ttf setting the whole number.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/TextCache.h"

using namespace platform;

namespace {

// The text's outline and glyphs drawn at (2, 2) on black, as a label is.
std::vector<Uint8> Drawn(SoftwareTarget& target, const TextCache::Text& t, int radius) {
  SDL_Renderer* r = target.renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (t.outline != nullptr) {
    const SDL_Rect o{2, 2, t.outlineWidth, t.outlineHeight};
    SDL_RenderCopy(r, t.outline, nullptr, &o);
  }
  if (t.glyphs != nullptr) {
    const SDL_Rect g{2 + radius, 2 + radius, t.width, t.height};
    SDL_RenderCopy(r, t.glyphs, nullptr, &g);
  }
  SDL_RenderFlush(r);
  const SDL_Surface* s = target.surface();
  const auto* p = static_cast<const Uint8*>(s->pixels);
  return {p, p + static_cast<std::size_t>(s->pitch) * s->h};
}

TEST(TextDigits, ACountingNumberDrawsAsSdlTtfSetsItWhole) {
  SoftwareTarget target(560, 80), fresh(560, 80);
  TextCache counting(target.renderer());
  ASSERT_TRUE(counting.Ready());
  struct Style {
    int pixelSize;
    bool bold;
    int outline;
    std::uint32_t glyphRgb, outlineRgb;
  };
  const Style styles[] = {
      {34, true, 2, 0xfff8e0, 0x52290d},  // the score on the banner
      {19, true, 2, 0xfff8e0, 0x52290d},
      {16, false, 0, 0xffffff, 0xffffff},
      {38, false, 3, 0x102030, 0xff0000},
  };
  for (const Style& st : styles) {
    SCOPED_TRACE("size " + std::to_string(st.pixelSize) + (st.bold ? " bold" : ""));
    TextStyle style;
    style.pixelSize = st.pixelSize;
    style.bold = st.bold;
    style.outline = st.outline;
    style.glyphRgb = st.glyphRgb;
    style.outlineRgb = st.outlineRgb;
    const std::size_t stripsBefore = counting.Strips();
    // Counting up by 4 from 9830, then numbers of other lengths and every
    // digit: each frame one new number, the old ones left to the budget.
    std::vector<std::string> numbers;
    for (int v = 9830; v < 9830 + 4 * 12; v += 4) numbers.push_back(std::to_string(v));
    for (const char* n : {"0", "7", "10", "305", "123456", "8989898", "4056789123", "00000000000"})
      numbers.push_back(n);
    for (const std::string& n : numbers) {
      SCOPED_TRACE(n);
      counting.BeginFrame();
      TextCache::Text sized;
      ASSERT_TRUE(counting.Size(n, style, &sized));
      const TextCache::Text got = counting.Get(n, style);
      ASSERT_NE(got.glyphs, nullptr);
      EXPECT_EQ(sized.width, got.width);
      EXPECT_EQ(sized.height, got.height);

      // A cache that has never seen a number sets it whole with SDL_ttf.
      TextCache once(fresh.renderer());
      const TextCache::Text want = once.Get(n, style);
      ASSERT_NE(want.glyphs, nullptr);
      EXPECT_EQ(got.width, want.width);
      EXPECT_EQ(got.height, want.height);
      EXPECT_EQ(got.outlineWidth, want.outlineWidth);
      EXPECT_EQ(got.outlineHeight, want.outlineHeight);
      EXPECT_TRUE(Drawn(target, got, st.outline) == Drawn(fresh, want, st.outline))
          << "the same pixels";
      EXPECT_EQ(once.Strips(), 0u);
    }
    EXPECT_EQ(counting.Strips(), stripsBefore + 1) << "the counting style got its strip";
  }
  // Words, signed numbers and wrapped blocks are SDL_ttf's alone.
  TextStyle wrapped;
  wrapped.wrapWidth = 200;
  for (const char* n : {"12", "34", "56", "78", "90", "11"}) counting.Get(n, wrapped);
  TextStyle plain;
  for (const char* n : {"+10", "+20", "-30", "4:59", "4:58", "x12"}) counting.Get(n, plain);
  EXPECT_EQ(counting.Strips(), 4u);
  // Once the picture settles, strips not drawn lately go.
  counting.BeginFrame();
  counting.ReleaseUnused();
  EXPECT_EQ(counting.Strips(), 0u);
}

// Blitting only a text's inked part leaves the picture a whole blit leaves,
// over any background, at any alpha and tint (the software blitter's fast
// and slow paths).
TEST(TextDigits, OnlyTheInkedPartOfATextIsBlittedAndThePictureIsTheSame) {
  SoftwareTarget whole(420, 60), inked(420, 60);
  TextCache text(whole.renderer()), same(inked.renderer());
  TextStyle style;
  style.pixelSize = 17;
  style.bold = true;
  style.outline = 2;
  style.glyphRgb = 0xfff8e0;
  style.outlineRgb = 0x141a40;
  auto paint = [](SoftwareTarget& t) {
    // A background of every shade, alpha included.
    SDL_Surface* s = t.surface();
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) row[x] = static_cast<Uint32>(x * 2654435761u + y * 40503u);
    }
  };
  for (const char* words : {"Tip: No moves left? The board shuffles itself.", "+30", "9834", " "}) {
    const TextCache::Text a = text.Get(words, style);
    const TextCache::Text b = same.Get(words, style);
    if (a.glyphs == nullptr) continue;
    ASSERT_NE(b.glyphs, nullptr);
    EXPECT_LE(b.ink.x + b.ink.w, b.width);
    EXPECT_LE(b.ink.y + b.ink.h, b.height);
    if (std::string(words) != " ") {
      EXPECT_GT(b.ink.w, 0) << words;
      EXPECT_LT(b.ink.w * b.ink.h, b.width * b.height) << words << ": a text's box is not all ink";
    }
    for (const Uint8 alpha : {255, 128, 7}) {
      for (const Uint8 red : {255, 90}) {
        SCOPED_TRACE(std::string(words) + " alpha " + std::to_string(alpha));
        paint(whole);
        paint(inked);
        for (auto [target, t] : {std::pair{&whole, &a}, std::pair{&inked, &b}}) {
          SDL_Renderer* r = target->renderer();
          const bool part = target == &inked;
          auto blit = [&](SDL_Texture* tex, const SDL_Rect& ink, int x, int y, int w, int h) {
            SDL_SetTextureAlphaMod(tex, alpha);
            SDL_SetTextureColorMod(tex, red, 255, 255);
            const SDL_Rect full{x, y, w, h};
            const SDL_Rect sub{x + ink.x, y + ink.y, ink.w, ink.h};
            if (!part)
              SDL_RenderCopy(r, tex, nullptr, &full);
            else if (ink.w > 0 && ink.h > 0)
              SDL_RenderCopy(r, tex, &ink, &sub);
          };
          blit(t->outline, t->outlineInk, 3, 5, t->outlineWidth, t->outlineHeight);
          blit(t->glyphs, t->ink, 5, 7, t->width, t->height);
          SDL_RenderFlush(r);
        }
        const SDL_Surface* sa = whole.surface();
        const SDL_Surface* sb = inked.surface();
        EXPECT_EQ(std::memcmp(sa->pixels, sb->pixels, static_cast<std::size_t>(sa->pitch) * sa->h),
                  0);
      }
    }
  }
}

}  // namespace
