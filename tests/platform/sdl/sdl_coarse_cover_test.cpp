// Flat fills may be drawn very coarse and stretched: the picture must be
// the same at any coarseness.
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

// Busy art to lie beneath the cover: a gradient crossed by nine see-through rings with radii from
// 40 to 181.6. Where rings cross, their strokes blend over one another, so the cover is tested
// over many different colours, not just one.
void RegisterArt() {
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
  ProceduralArt::Register("b_flat", [](cairo_t* cr, int w, int h, std::string_view) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
  });
}

// The parameter is the pixel format handed to the renderer. Registered art is static state shared
// between tests, so it is put in before each one and cleared after.
class CoarseCoverTest : public ::testing::TestWithParam<Uint32> {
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

TEST_P(CoarseCoverTest, AScreenSizedFlatCoverLooksTheSameHoweverCoarse) {
  Add("b_rings", 640, 960, 0);
  Sprite* cover = Add("b_flat", 4000, 4000, 5);
  // Each call makes its own target and renderer, so the two pictures compared share neither. SDL
  // may hold draw commands back in a batch, hence the flush before any pixel is read. The local
  // renderer is gone on return, while the target goes to the caller.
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
    // Samples every third pixel each way, 320 rows of 214, and both loops end at five mismatches
    // to keep a failure readable.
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

INSTANTIATE_TEST_SUITE_P(OutputLayouts, CoarseCoverTest,
                         ::testing::Values(static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888),
                                           static_cast<Uint32>(SDL_PIXELFORMAT_RGB888)));

}  // namespace
