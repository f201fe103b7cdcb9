// Large art is drawn a band of rows at a time, in a texture layout chosen
// before its pixels are known; flat fills are drawn very coarse. Either way
// the picture must be the one the art draws whole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/widgets/Sprite.h"

using namespace platform;

namespace {

void RegisterArt() {
  // Opaque: a gradient with soft-edged rings crossing many bands.
  ProceduralArt::Register("b_rings", [](cairo_t* cr, int w, int h, std::string_view) {
    cairo_rectangle(cr, 0, 0, w, h);
    ProceduralArt::FillVerticalGradient(cr, {0.2, 0.5, 0.9, 1}, {0.9, 0.3, 0.2, 1}, 0, h);
    cairo_set_line_width(cr, 7.3);
    for (int i = 0; i < 9; ++i) {
      ProceduralArt::Circle(cr, w * (0.1 + 0.1 * i), h * (0.13 + 0.09 * i), 40.0 + 17.7 * i);
      cairo_set_source_rgba(cr, 1, 1, 0.8, 0.35);
      cairo_stroke(cr);
    }
  });
  // Transparent: a soft glow whose corners are clear.
  ProceduralArt::Register("b_glow", [](cairo_t* cr, int w, int h, std::string_view) {
    ProceduralArt::Circle(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0);
    ProceduralArt::FillRadialGlow(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0, {1, 0.9, 0.5, 0.9},
                                  {1, 0.9, 0.5, 0});
  });
  // Opaque except one pixel in its last rows: found out late.
  ProceduralArt::Register("b_late_hole", [](cairo_t* cr, int w, int h, std::string_view) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0.3, 0.6, 0.3);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, w / 2, h - 2, 1, 1);
    cairo_fill(cr);
  });
  ProceduralArt::Register("b_flat", [](cairo_t* cr, int w, int h, std::string_view) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
  });
}

// The art drawn whole, as the output shows it over black at full alpha.
std::uint32_t Expected(const Pixmap& art, int x, int y) {
  const std::uint32_t p = art.At(x, y);
  const std::uint32_t a = p >> 24;
  auto over = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return 0xff000000u | (over((p >> 16) & 0xff) << 16) | (over((p >> 8) & 0xff) << 8) |
         over(p & 0xff);
}

class AtlasBandsTest : public ::testing::TestWithParam<Uint32> {
 protected:
  void SetUp() override { RegisterArt(); }
  void TearDown() override { ProceduralArt::ClearRegistry(); }

  Sprite* Add(const std::string& art, float w, float h, int depth) {
    GameObject* o = engine_.scene().CreateObject(art);
    o->SetDepth(depth);
    auto* s = o->AddComponent<Sprite>();
    s->spriteName = art;
    s->width = w;
    s->height = h;
    return s;
  }

  Engine engine_;
};

TEST_P(AtlasBandsTest, LargeArtDrawnInBandsIsTheArtDrawnWhole) {
  struct Case {
    const char* art;
    int w, h;  // at least a band's worth of bytes
    bool opaque;
  };
  const Case cases[] = {
      {"b_rings", 640, 960, true},     {"b_glow", 600, 500, false},
      {"b_late_hole", 640, 960, false}, {"b_rings", 612, 938, true},  // a short last band
      {"b_glow", 640, 960, false},     // drawn again: the layout learnt
      {"b_late_hole", 600, 900, false},
  };
  SoftwareTarget target(640, 960);
  ASSERT_TRUE(target.Ok());
  Renderer renderer(target.renderer());
  renderer.SetOutputFormat(GetParam());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.art) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h));
    ASSERT_GT(static_cast<std::size_t>(c.w) * c.h * 4, Atlas::kBandBytes);
    SDL_Texture* texture = renderer.atlas().Get(c.art, c.w, c.h);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(renderer.atlas().Opaque(texture), c.opaque);
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, c.opaque ? GetParam() : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));

    Sprite* s = Add(c.art, c.w, c.h, 1);
    renderer.DrawScene(engine_.scene());
    const Pixmap art = ProceduralArt::Render(c.art, c.w, c.h);
    const int x0 = 320 - c.w / 2, y0 = 480 - c.h / 2;
    int wrong = 0;
    for (int y = 0; y < c.h && wrong < 5; ++y) {
      for (int x = 0; x < c.w && wrong < 5; ++x) {
        const std::uint32_t got = target.Pixel(x0 + x, y0 + y), want = Expected(art, x, y);
        // Blending rounds its own way (and leaves alpha short of full); a
        // band out of place or missing is far more.
        auto near = [&](int shift) {
          return std::abs(static_cast<int>((got >> shift) & 0xff) -
                          static_cast<int>((want >> shift) & 0xff)) <= 3;
        };
        const bool close = near(0) && near(8) && near(16);
        if (c.opaque ? got != want : !close) {
          ++wrong;
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " not " << want;
        }
      }
    }
    s->gameObject()->SetActive(false);
  }
}

TEST_P(AtlasBandsTest, AScreenSizedFlatCoverLooksTheSameHoweverCoarse) {
  Add("b_rings", 640, 960, 0);
  Sprite* cover = Add("b_flat", 4000, 4000, 5);
  auto draw = [&](int coarse, float alpha) {
    ProceduralArt::SetCoarse("b_flat", coarse);
    cover->color.a = alpha;
    auto target = std::make_unique<SoftwareTarget>(640, 960);
    Renderer renderer(target->renderer());
    renderer.SetOutputFormat(GetParam());
    renderer.DrawScene(engine_.scene());
    SDL_RenderFlush(target->renderer());
    return target;
  };
  // Stretched at any factor (an opaque texture is blended its own way when
  // drawn unstretched, so the finest here is 2).
  for (float alpha : {1.0f, 0.5f, 0.2f}) {
    SCOPED_TRACE("alpha " + std::to_string(alpha));
    auto fine = draw(2, alpha), coarse = draw(ProceduralArt::kMaxCoarse, alpha);
    int wrong = 0;
    for (int y = 0; y < 960 && wrong < 5; y += 3) {
      for (int x = 0; x < 640 && wrong < 5; x += 3) {
        if (fine->Pixel(x, y) != coarse->Pixel(x, y)) {
          ++wrong;
          ADD_FAILURE() << "pixel " << x << "," << y;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OutputLayouts, AtlasBandsTest,
                         ::testing::Values(static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888),
                                           static_cast<Uint32>(SDL_PIXELFORMAT_RGB888)));

}  // namespace
