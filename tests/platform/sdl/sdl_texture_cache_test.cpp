// The sprite and text caches stay within their memory budgets while sizes
// churn (as during a scale tween) and keep what is drawn every frame.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/Atlas.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/TextCache.h"

using namespace platform;

namespace {

TEST(Atlas, SameNameAndSizeIsOneTextureAndChurnStaysWithinBudget) {
  SoftwareTarget target(64, 64);
  Atlas atlas(target.renderer());
  SDL_Texture* backdrop = atlas.Get("backdrop", 640, 960);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(atlas.Get("backdrop", 640, 960), backdrop);
  EXPECT_NE(atlas.Get("backdrop", 320, 480), backdrop);
  EXPECT_EQ(atlas.Get("backdrop", 0, 10), nullptr);

  // A panel growing from 100 to 500 pixels over 200 frames, while the
  // backdrop is drawn each frame.
  for (int frame = 0; frame < 200; ++frame) {
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Get("backdrop", 640, 960), backdrop) << "frame " << frame;
    const int side = 100 + frame * 2;
    ASSERT_NE(atlas.Get("panel", side, side), nullptr);
    EXPECT_LE(atlas.Bytes(), Atlas::kBudgetBytes + 4u * side * side + 640u * 960 * 4)
        << "frame " << frame;
  }
  atlas.BeginFrame();
  EXPECT_LE(atlas.Bytes(), Atlas::kBudgetBytes);
  atlas.Clear();
  EXPECT_EQ(atlas.Bytes(), 0u);
  EXPECT_EQ(atlas.Size(), 0u);
}

TEST(Atlas, OverBudgetTheSizesLeftBehindGoBeforeASpriteNotDrawnLately) {
  // The art's drawing calls are counted, to tell a kept texture from one
  // freed and drawn again.
  int backdropDrawn = 0;
  ProceduralArt::Register("c_backdrop", [&](cairo_t* cr, int w, int h, std::string_view) {
    ++backdropDrawn;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
    cairo_fill(cr);
  });
  SoftwareTarget target(64, 64);
  Atlas atlas(target.renderer());
  // The backdrop is drawn once, then kept on show elsewhere (as in the
  // renderer's kept layer) while a glow grows over 120 frames.
  ASSERT_NE(atlas.Get("c_backdrop", 640, 960), nullptr);
  const int drawnOnce = backdropDrawn;
  for (int frame = 0; frame < 120; ++frame) {
    atlas.BeginFrame();
    const int side = 400 + frame * 3;
    ASSERT_NE(atlas.Get("c_glow", side, side), nullptr);
    EXPECT_LE(atlas.Bytes(), Atlas::kBudgetBytes + 4u * side * side + 640u * 960 * 4)
        << "frame " << frame;
  }
  atlas.BeginFrame();
  EXPECT_NE(atlas.Get("c_backdrop", 640, 960), nullptr);
  EXPECT_EQ(backdropDrawn, drawnOnce) << "the backdrop was kept while the glow's old sizes went";

  // Beyond the hard limit, a sprite not drawn lately goes too.
  for (int frame = 0; frame < 8; ++frame) {
    atlas.BeginFrame();
    ASSERT_NE(atlas.Get("c_panel" + std::to_string(frame), 1000, 1000), nullptr);
    EXPECT_LE(atlas.Bytes(), Atlas::kMaxBytes + 4u * 1000 * 1000) << "frame " << frame;
  }
  atlas.BeginFrame();
  EXPECT_LE(atlas.Bytes(), Atlas::kMaxBytes);
  ASSERT_NE(atlas.Get("c_backdrop", 640, 960), nullptr);
  EXPECT_GT(backdropDrawn, drawnOnce) << "the oldest went first";
  ProceduralArt::ClearRegistry();
}

// A new screen's first picture: the art of the screen before must not stay
// beside the new art while it is made, unless it may still be on show.
struct RoomCase {
  const char* what;
  bool wholePicture;      // the new picture draws everything on show
  int framesSinceOldArt;  // frames between the old art's last drawing and the new picture
  bool oldKept;
};

class AtlasRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(AtlasRoom, NewArtOverTheLimitFreesWhatIsNotOnShowFirst) {
  const RoomCase& c = GetParam();
  std::map<std::string, int> drawn;
  for (const char* name : {"r_old1", "r_old2", "r_new1", "r_new2"}) {
    ProceduralArt::Register(name, [&drawn, name](cairo_t* cr, int w, int h, std::string_view) {
      ++drawn[name];
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source_rgba(cr, 0.3, 0.6, 0.2, 0.8);
      cairo_fill(cr);
    });
  }
  {
    // Each 2.8 MB: two fit within the limit, three do not.
    constexpr int kW = 1000, kH = 700;
    static_assert(2u * kW * kH * 4 <= Atlas::kMaxBytes && 3u * kW * kH * 4 > Atlas::kMaxBytes);
    SoftwareTarget target(64, 64);
    Atlas atlas(target.renderer());
    atlas.BeginFrame();
    ASSERT_NE(atlas.Get("r_old1", kW, kH), nullptr);
    ASSERT_NE(atlas.Get("r_old2", kW, kH), nullptr);
    for (int f = 1; f < c.framesSinceOldArt; ++f) atlas.BeginFrame();
    atlas.BeginFrame(c.wholePicture);
    std::size_t most = 0;
    SDL_Texture* first = atlas.Get("r_new1", kW, kH);
    ASSERT_NE(first, nullptr);
    most = std::max(most, atlas.Bytes());
    ASSERT_NE(atlas.Get("r_new2", kW, kH), nullptr);
    most = std::max(most, atlas.Bytes());
    EXPECT_EQ(atlas.Get("r_new1", kW, kH), first) << "what this frame drew stays";
    EXPECT_EQ(drawn["r_new1"], 1);
    if (!c.oldKept) {
      EXPECT_LE(most, Atlas::kMaxBytes);
    }
    ASSERT_NE(atlas.Get("r_old1", kW, kH), nullptr);
    EXPECT_EQ(drawn["r_old1"] == 1, c.oldKept) << (c.oldKept ? "made again" : "still kept");
  }
  ProceduralArt::ClearRegistry();
}

INSTANTIATE_TEST_SUITE_P(Screens, AtlasRoom,
                         ::testing::Values(
                             // A screen drawn whole right after the one before it.
                             RoomCase{"AWholePictureFreesWhatItHasNotDrawn", true, 1, false},
                             // Drawn in parts, what the last picture drew may still be on show.
                             RoomCase{"APictureInPartsKeepsWhatTheLastOneDrew", false, 1, true},
                             // Art drawn long ago lies in the kept layer (a screen under a new
                             // window), mended from it only if that changes.
                             RoomCase{"APictureInPartsFreesWhatWasDrawnLongAgo", false, 4, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Art with transparent, half-covered and opaque parts, or wholly opaque. Its
// first shape is a flat colour with soft edges over nothing, which cairo
// draws its own way when it knows the surface starts empty.
void TestArt(cairo_t* cr, int w, int h, std::string_view name) {
  if (name == "t_opaque") {
    cairo_set_source_rgb(cr, 0.9, 0.3, 0.1);
    cairo_paint(cr);
  }
  cairo_set_source_rgba(cr, 0.35, 0.7, 0.8, 0.8);
  cairo_arc(cr, w / 2.0 + 0.3, h / 2.0 + 0.4, w / 2.3, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_t* glow =
      cairo_pattern_create_radial(w / 2.0, h / 2.0, 1, w / 2.0, h / 2.0, w / 2.0);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.6, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.3, 0.6, 1, 0.05);
  cairo_set_source(cr, glow);
  cairo_arc(cr, w / 2.0, h / 2.0, w / 3.0, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_set_source_rgba(cr, 0.2, 0.5, 0.8, 0.5);
  cairo_rectangle(cr, w / 4.0 + 0.3, h / 4.0 + 0.6, w / 2.0, h / 2.0);
  cairo_fill(cr);
}

// What the atlas's texture must hold: the art drawn on its own, straight
// alpha.
std::vector<std::uint32_t> Reference(const std::string& name, int w, int h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  ProceduralArt::Draw(cr, name, w, h);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
  UnpremultiplyInto(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                    w, h, out.data());
  cairo_surface_destroy(surface);
  return out;
}

TEST(Atlas, ArtDrawnInTheTexturesOwnPixelsMatchesTheArtDrawnAlone) {
  ProceduralArt::Register("t_opaque", TestArt);
  ProceduralArt::Register("t_holes", TestArt);
  struct Case {
    const char* name;
    Uint32 output;
    bool opaque;
  } cases[] = {
      {"t_holes", SDL_PIXELFORMAT_ARGB8888, false},
      {"t_opaque", SDL_PIXELFORMAT_ARGB8888, true},
      // Opaque art in the window's layout lands in a texture of that layout.
      {"t_opaque", SDL_PIXELFORMAT_RGB888, true},
      {"t_holes", SDL_PIXELFORMAT_RGB888, false},
  };
  // Odd sizes: rows of no round width.
  const int w = 37, h = 23;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.output == SDL_PIXELFORMAT_RGB888 ? " rgb888" : ""));
    SoftwareTarget target(w, h);
    Atlas atlas(target.renderer());
    atlas.SetOutputFormat(c.output);
    // A texture made and freed first, so that the next may reuse its memory.
    ASSERT_NE(atlas.Get("t_opaque", w, h), nullptr);
    atlas.Clear();
    SDL_Texture* texture = atlas.Get(c.name, w, h);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(atlas.Opaque(texture), c.opaque);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(target.renderer(), texture, nullptr, nullptr);
    const std::vector<std::uint32_t> want = Reference(c.name, w, h);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t got = target.Pixel(x, y), expected = want[y * w + x];
        // Fully transparent pixels carry no colour.
        if ((expected >> 24) == 0) got &= 0xff000000u, expected = 0;
        if (got != expected && wrong++ < 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " not "
                        << expected;
      }
  }
  ProceduralArt::ClearRegistry();
}

// Pixels of the target that differ from the art drawn alone, up to three
// reported.
int WrongPixels(SoftwareTarget& target, const std::string& name, int w, int h) {
  const std::vector<std::uint32_t> want = Reference(name, w, h);
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t got = target.Pixel(x, y), expected = want[y * w + x];
      if ((expected >> 24) == 0) got &= 0xff000000u, expected = 0;
      if (got != expected && wrong++ < 3)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " not "
                      << expected;
    }
  return wrong;
}

TEST(Atlas, ArtOpaqueAtOneSizeAndSeeThroughAtAnotherKeepsItsHolesWhicheverComesFirst) {
  // Opaque when its width is even; drawn first opaque, the next size is
  // expected opaque and is not.
  ProceduralArt::Register("t_sized", [](cairo_t* cr, int w, int h, std::string_view) {
    TestArt(cr, w, h, w % 2 == 0 ? "t_opaque" : "t_holes");
  });
  const int h = 23;
  for (const Uint32 output : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(output == SDL_PIXELFORMAT_RGB888 ? "rgb888" : "argb8888");
    SoftwareTarget target(40, h);
    Atlas atlas(target.renderer());
    atlas.SetOutputFormat(output);
    for (const int w : {36, 37, 38, 39, 36}) {
      SCOPED_TRACE(w);
      SDL_Texture* texture = atlas.Get("t_sized", w, h);
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(atlas.Opaque(texture), w % 2 == 0);
      Uint32 format = 0;
      SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
      EXPECT_EQ(format, w % 2 == 0 ? output : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
      SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 0);
      SDL_RenderClear(target.renderer());
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      const SDL_Rect dst{0, 0, w, h};
      SDL_RenderCopy(target.renderer(), texture, nullptr, &dst);
      if (w % 2 == 1) {
        EXPECT_EQ(WrongPixels(target, "t_sized", w, h), 0);
      }
    }
  }
  ProceduralArt::ClearRegistry();
}

TEST(TextCache, TextsAreCachedPerStyleAndChurnStaysWithinBudget) {
  SoftwareTarget target(64, 64);
  TextCache text(target.renderer());
  ASSERT_TRUE(text.Ready()) << "DejaVu Sans is needed: " << TextCache::RegularFontPath();
  TextStyle style;
  style.pixelSize = 30;
  auto a = text.Get("Score", style);
  ASSERT_NE(a.glyphs, nullptr);
  EXPECT_EQ(text.Get("Score", style).glyphs, a.glyphs);
  TextStyle bold = style;
  bold.bold = true;
  EXPECT_NE(text.Get("Score", bold).glyphs, a.glyphs);
  EXPECT_EQ(text.Get("", style).glyphs, nullptr);

  TextStyle outlined = style;
  outlined.outline = 2;
  auto o = text.Get("Score", outlined);
  ASSERT_NE(o.outline, nullptr);
  int ow = 0, oh = 0;
  SDL_QueryTexture(o.outline, nullptr, nullptr, &ow, &oh);
  EXPECT_EQ(ow, o.width + 4);
  EXPECT_EQ(oh, o.height + 4);

  // Wrapping to a width gives taller, narrower text.
  TextStyle wrapped = style;
  wrapped.wrapWidth = 120;
  auto line = text.Get("a rather long line of words", style);
  auto block = text.Get("a rather long line of words", wrapped);
  EXPECT_LE(block.width, 120);
  EXPECT_GT(block.height, line.height);

  // A title growing over 150 frames.
  for (int frame = 0; frame < 150; ++frame) {
    text.BeginFrame();
    TextStyle growing = style;
    growing.pixelSize = 20 + frame;
    ASSERT_NE(text.Get("Brimvale", growing).glyphs, nullptr);
  }
  // What the last frame drew is kept; one frame later the budget holds.
  text.BeginFrame();
  text.BeginFrame();
  EXPECT_LE(text.Bytes(), TextCache::kBudgetBytes);

  // Settled: what the latest frame drew stays, and the fonts closed then
  // open again for texts not made yet, in every style.
  text.BeginFrame();
  auto kept = text.Get("Score", style);
  text.ReleaseUnused();
  EXPECT_EQ(text.Get("Score", style).glyphs, kept.glyphs);
  for (const TextStyle& s : {style, bold, outlined}) {
    auto fresh = text.Get("New words", s);
    ASSERT_NE(fresh.glyphs, nullptr);
    EXPECT_GT(fresh.width, 0);
  }
}

TEST(TextCache, AnOutlineGrowsTheTextByItsRadiusWithASoftEdge) {
  // A 1-pixel dot in the middle of a 9 x 9 white surface.
  SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 9, 9, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(dot, nullptr);
  auto* px = static_cast<Uint32*>(dot->pixels);
  const int stride = dot->pitch / 4;
  for (int i = 0; i < 9 * stride; ++i) px[i] = 0x00ffffffu;
  px[4 * stride + 4] = 0xffffffffu;
  auto alphaAt = [](SDL_Surface* s, int x, int y) {
    return static_cast<int>(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 24);
  };
  struct Case {
    int radius;
    int dx, dy;  // from the dot
    int minAlpha, maxAlpha;
  };
  const Case cases[] = {
      {1, 0, 0, 255, 255}, {1, 1, 0, 255, 255}, {1, 1, 1, 1, 254}, {1, 2, 0, 0, 0},
      {2, 2, 0, 255, 255}, {2, 0, 3, 0, 0},     {2, 2, 2, 1, 80},  {3, 3, 0, 255, 255},
      {3, 2, 2, 150, 255}, {3, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("radius " + std::to_string(c.radius) + " at " + std::to_string(c.dx) + "," +
                 std::to_string(c.dy));
    SDL_Surface* out = TextCache::Outline(dot, c.radius);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->w, 9 + 2 * c.radius);
    EXPECT_EQ(out->h, 9 + 2 * c.radius);
    const int centre = 4 + c.radius;
    const int a = alphaAt(out, centre + c.dx, centre + c.dy);
    EXPECT_GE(a, c.minAlpha);
    EXPECT_LE(a, c.maxAlpha);
    EXPECT_EQ(alphaAt(out, 0, 0), 0) << "the corners stay clear";
    EXPECT_EQ(static_cast<Uint32*>(out->pixels)[centre * (out->pitch / 4) + centre] & 0xffffffu,
              0xffffffu)
        << "white, to be tinted when drawn";
    SDL_FreeSurface(out);
  }
  EXPECT_EQ(TextCache::Outline(dot, 0), nullptr);
  SDL_FreeSurface(dot);
}

// The outline as a plain reading of what it is: each pixel takes the
// strongest glyph coverage within the radius, weighted by how much of the
// pixel the disc covers.
SDL_Surface* ReferenceOutline(SDL_Surface* in, int radius, Uint32 rgb) {
  const int w = in->w, h = in->h, ow = w + 2 * radius, oh = h + 2 * radius;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  auto alpha = [in](int x, int y) -> int {
    if (x < 0 || y < 0 || x >= in->w || y >= in->h) return 0;
    return static_cast<int>(
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(in->pixels) + y * in->pitch)[x] >>
        24);
  };
  for (int y = 0; y < oh; ++y) {
    for (int x = 0; x < ow; ++x) {
      int best = 0;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          const double cover = radius + 1.0 - std::sqrt(static_cast<double>(dx * dx + dy * dy));
          if (cover <= 0) continue;
          const int weight = static_cast<int>(std::lround(std::min(cover, 1.0) * 256));
          best = std::max(best, alpha(x - radius - dx, y - radius - dy) * weight);
        }
      }
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch)[x] =
          (static_cast<Uint32>((best + 128) >> 8) << 24) | (rgb & 0xffffffu);
    }
  }
  return out;
}

// The pixels of a texture, copied as they are.
std::vector<std::uint32_t> TexturePixels(SDL_Texture* texture, int w, int h) {
  SoftwareTarget target(w, h);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(target.renderer(), texture, nullptr, nullptr);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back(target.Pixel(x, y));
  return out;
}

TEST(TextCache, TextsOfSizesTakenInTurnMatchTextsOfAFontOpenedAtTheirSize) {
  // One font per weight is set to each size in turn; what it draws must be
  // what a font opened at that size draws, whatever size came before.
  struct Case {
    const char* text;
    int size;
    bool bold;
  } cases[] = {{"Level 1", 40, true}, {"Play", 30, false},      {"Score 2000", 24, false},
               {"Level 1", 56, true}, {"Play", 30, false},      {"Full", 40, false},
               {"Options", 24, true}, {"Score 2000", 60, false}};
  SoftwareTarget target(8, 8);
  TextCache inTurn(target.renderer());
  ASSERT_TRUE(inTurn.Ready()) << "DejaVu Sans is needed: " << TextCache::RegularFontPath();
  std::vector<std::pair<TextCache::Text, std::vector<std::uint32_t>>> made;
  for (const Case& c : cases) {
    TextStyle style;
    style.pixelSize = c.size;
    style.bold = c.bold;
    TextCache::Text t = inTurn.Get(c.text, style);
    ASSERT_NE(t.glyphs, nullptr);
    made.emplace_back(t, TexturePixels(t.glyphs, t.width, t.height));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size) + (c.bold ? " bold" : ""));
    TextCache alone(target.renderer());
    TextStyle style;
    style.pixelSize = c.size;
    style.bold = c.bold;
    TextCache::Text t = alone.Get(c.text, style);
    ASSERT_NE(t.glyphs, nullptr);
    EXPECT_EQ(t.width, made[i].first.width);
    EXPECT_EQ(t.height, made[i].first.height);
    if (t.width == made[i].first.width && t.height == made[i].first.height) {
      EXPECT_TRUE(TexturePixels(t.glyphs, t.width, t.height) == made[i].second);
    }
  }
}

TEST(TextCache, AnOutlineOfRealTextMatchesItsPlainReadingPixelForPixel) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFont(TextCache::BoldFontPath(), 34);
  ASSERT_NE(font, nullptr);
  // Glyphs from SDL_ttf as labels get them, and a surface of every alpha
  // value in another pixel format.
  std::vector<SDL_Surface*> inputs;
  for (const char* text : {"9834", "Combo x4", "+30"})
    inputs.push_back(TTF_RenderUTF8_Blended_Wrapped(font, text, {255, 240, 96, 255}, 0));
  SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 37, 11, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < ramp->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ramp->pixels) + y * ramp->pitch);
    for (int x = 0; x < ramp->w; ++x)
      row[x] = static_cast<Uint32>((x * 7 + y * 31) % 256) << 24 | 0x123456u;
  }
  inputs.push_back(ramp);
  for (SDL_Surface* in : inputs) {
    ASSERT_NE(in, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int radius : {1, 2, 3, 5}) {
      SCOPED_TRACE(std::to_string(in->w) + "x" + std::to_string(in->h) + " radius " +
                   std::to_string(radius));
      SDL_Surface* got = TextCache::Outline(in, radius, 0x524a0du);
      SDL_Surface* want = ReferenceOutline(argb, radius, 0x524a0du);
      ASSERT_NE(got, nullptr);
      ASSERT_EQ(got->w, want->w);
      ASSERT_EQ(got->h, want->h);
      int differing = 0;
      for (int y = 0; y < got->h; ++y)
        differing += std::memcmp(static_cast<Uint8*>(got->pixels) + y * got->pitch,
                                 static_cast<Uint8*>(want->pixels) + y * want->pitch,
                                 static_cast<std::size_t>(got->w) * 4) != 0;
      EXPECT_EQ(differing, 0) << "rows differing";
      SDL_FreeSurface(got);
      SDL_FreeSurface(want);
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(in);
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
