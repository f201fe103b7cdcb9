// Labels are laid out by their size alone and get their pixels when first
// drawn: the sizes must be those of the drawn text, and a label drawn late,
// again after its pixels were freed, or after its words changed, must look
// as one drawn at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/draw/Viewport.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/TextCache.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

using namespace platform;

namespace {

TEST(TextCacheSizes, SizesWithoutPixelsAreThoseOfTheDrawnText) {
  SoftwareTarget target(64, 64);
  TextCache sized(target.renderer());
  TextCache drawn(target.renderer());
  ASSERT_TRUE(sized.Ready()) << "DejaVu Sans is needed: " << TextCache::RegularFontPath();
  struct Case {
    const char* text;
    int pixelSize;
    bool bold;
    int wrapWidth;
    int align;
    int outline;
  };
  const Case cases[] = {
      {"1200", 40, false, 0, 0, 0},
      {"Level 61", 24, true, 0, 1, 2},
      {"x", 4, false, 0, 0, 0},
      {"Brimvale", 180, true, 0, 2, 16},
      {"Brimvale", 30, false, 0, 0, 40},  // outline beyond the largest radius
      {"trailing space ", 20, false, 0, 0, 0},
      {" leading space", 20, false, 300, 1, 0},
      {"fits its width", 20, false, 400, 1, 1},
      {"trailing space fits ", 20, false, 400, 0, 0},
      {"Play", 30, true, 200, 1, 2},
      {"Play", 30, false, 200, 2, 0},
      {"Play", 30, false, 1, 0, 0},  // narrower than any glyph
      {"a rather long line of words to be wrapped", 22, false, 120, 1, 2},
      {"averyveryverylongwordwithoutanyspaces", 22, false, 60, 0, 0},
      {"two\nlines", 26, true, 0, 2, 3},
      {"crlf\r\nline", 26, false, 0, 0, 0},
      {"Café · déjà vu — ×3 ★", 28, false, 0, 0, 2},
      {"\xe2\x80\x8b", 20, false, 0, 0, 0},  // a zero-width space
      {"tab\there", 20, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" at " + std::to_string(c.pixelSize));
    TextStyle style;
    style.pixelSize = c.pixelSize;
    style.bold = c.bold;
    style.wrapWidth = c.wrapWidth;
    style.align = c.align;
    style.outline = c.outline;
    TextCache::Text size;
    const bool ok = sized.Size(c.text, style, &size);
    const TextCache::Text made = drawn.Get(c.text, style);
    ASSERT_EQ(ok, made.glyphs != nullptr);
    if (!ok) continue;
    EXPECT_EQ(size.glyphs, nullptr) << "sizing makes no pixels";
    EXPECT_EQ(size.width, made.width);
    EXPECT_EQ(size.height, made.height);
    int ow = 0, oh = 0;
    if (made.outline != nullptr) SDL_QueryTexture(made.outline, nullptr, nullptr, &ow, &oh);
    EXPECT_EQ(size.outlineWidth, ow);
    EXPECT_EQ(size.outlineHeight, oh);
    // The same text drawn after it was sized.
    const TextCache::Text late = sized.Get(c.text, style);
    ASSERT_NE(late.glyphs, nullptr);
    EXPECT_EQ(late.width, size.width);
    EXPECT_EQ(late.height, size.height);
  }
  EXPECT_EQ(sized.Bytes(), drawn.Bytes()) << "the same pixels once all are drawn";

  // Sized only: no pixels kept, and a settled picture that laid nothing
  // out forgets the sizes too.
  TextCache fresh(target.renderer());
  TextStyle style;
  TextCache::Text size;
  ASSERT_TRUE(fresh.Size("never drawn", style, &size));
  EXPECT_GT(size.width, 0);
  EXPECT_EQ(fresh.Bytes(), 0u);
  fresh.BeginFrame();
  fresh.ReleaseUnused();
  EXPECT_EQ(fresh.Known(), 0u);
  EXPECT_FALSE(fresh.Size("", style, &size));
}

bool SamePixels(SoftwareTarget& a, SoftwareTarget& b) {
  SDL_RenderFlush(a.renderer());
  SDL_RenderFlush(b.renderer());
  const SDL_Surface* sa = a.surface();
  const SDL_Surface* sb = b.surface();
  for (int y = 0; y < sa->h; ++y) {
    if (std::memcmp(static_cast<const char*>(sa->pixels) + y * sa->pitch,
                    static_cast<const char*>(sb->pixels) + y * sb->pitch, sa->w * 4) != 0)
      return false;
  }
  return true;
}

// Labels under a lid that opens and closes, drawn in parts on one kept
// surface, each picture compared with a fresh full draw.
class LazyLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProceduralArt::Register("z_back", [](cairo_t* cr, int w, int h, std::string_view) {
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source_rgb(cr, 0.1, 0.5, 0.3);
      cairo_fill(cr);
    });
    ProceduralArt::Register("z_lid", [](cairo_t* cr, int w, int h, std::string_view) {
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source_rgb(cr, 0.8, 0.7, 0.2);
      cairo_fill(cr);
    });
    AddSprite("z_back", 0, 0, 640, 960, 0);
    lid_ = AddSprite("z_lid", 0, 0, 640, 960, 10);
    score_ = AddLabel("1200", 0, 200, 40, Label::Effect::Outline);
    note_ = AddLabel("a rather long note, wrapped to the width of its box", 0, -100, 28,
                     Label::Effect::Shadow);
    note_->width = 300;
  }
  void TearDown() override { ProceduralArt::ClearRegistry(); }

  Sprite* AddSprite(const std::string& art, float x, float y, float w, float h, int depth) {
    GameObject* o = engine_.scene().CreateObject(art);
    o->SetLocalPosition({x, y, 0});
    o->SetDepth(depth);
    auto* s = o->AddComponent<Sprite>();
    s->spriteName = art;
    s->width = w;
    s->height = h;
    return s;
  }
  Label* AddLabel(const std::string& text, float x, float y, float size, Label::Effect effect) {
    GameObject* o = engine_.scene().CreateObject("label");
    o->SetLocalPosition({x, y, 0});
    o->SetDepth(5);
    auto* label = o->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->effect = effect;
    label->effectDistance = {2, 2};
    label->effectColor = Color(0, 0, 0);
    label->color = Color(1, 0.9f, 0.3f);
    return label;
  }

  void DrawChanges() {
    std::vector<SDL_Rect> damage;
    const Scene& scene = engine_.scene();
    kept_.DrawChanges(DrawList::Collect(scene), Viewport::For(scene, 640, 960), scene.MainCamera(),
                      false, &damage);
  }
  bool MatchesFullDraw() {
    SoftwareTarget fresh(640, 960);
    Renderer(fresh.renderer()).DrawScene(engine_.scene());
    return SamePixels(keptTarget_, fresh);
  }

  Engine engine_;
  SoftwareTarget keptTarget_{640, 960};
  Renderer kept_{keptTarget_.renderer()};
  Sprite* lid_ = nullptr;
  Label* score_ = nullptr;
  Label* note_ = nullptr;
};

TEST_F(LazyLabelTest, LabelsDrawnLateAfterReleaseOrNewWordsLookAsDrawnAtOnce) {
  struct Step {
    const char* what;
    bool lidShown;
    const char* score;  // nullptr keeps it
    bool release;       // the picture settles: unused pixels go
  };
  const Step steps[] = {
      {"under the lid", true, nullptr, false},
      {"new words under the lid", true, "1350", false},
      {"settled under the lid", true, nullptr, true},
      {"lid opened", false, nullptr, false},
      {"words changed in view", false, "98765", false},
      {"settled in view", false, nullptr, true},
      {"lid closed and settled", true, nullptr, true},
      {"opened again after release", false, nullptr, false},
      {"changed back", false, "1200", false},
  };
  // The first picture, drawn whole, lays the labels out under the lid but
  // makes no pixels for them.
  DrawChanges();
  EXPECT_EQ(kept_.text().Bytes(), 0u) << "no pixels for labels under a lid";
  for (int round = 0; round < 2; ++round) {
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(s.what) + ", round " + std::to_string(round));
      lid_->gameObject()->SetActive(s.lidShown);
      if (s.score != nullptr) score_->text = s.score;
      // A few pictures, so that what stays the same settles into the
      // renderer's kept layer.
      for (int i = 0; i < 10; ++i) DrawChanges();
      if (s.release) kept_.ReleaseUnused();
      EXPECT_TRUE(MatchesFullDraw());
    }
  }
}

}  // namespace
