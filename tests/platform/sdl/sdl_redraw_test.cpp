// Drawing only what changed must leave the same bytes as drawing it all.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/draw/Viewport.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Atlas.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

using namespace platform;

namespace {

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

long long Area(const std::vector<SDL_Rect>& rects) {
  long long sum = 0;
  for (const SDL_Rect& r : rects) sum += static_cast<long long>(r.w) * r.h;
  return sum;
}

// A small scene of overlapping sprites, a label and a clipped panel, drawn
// in parts on one surface that keeps its picture.
class RedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProceduralArt::Register("r_disc", [](cairo_t* cr, int w, int h, std::string_view) {
      cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0, 0, 6.2832);
      cairo_set_source_rgba(cr, 0.9, 0.4, 0.1, 0.8);
      cairo_fill(cr);
    });
    ProceduralArt::Register("r_flat", [](cairo_t* cr, int w, int h, std::string_view) {
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source_rgb(cr, 0.2, 0.3, 0.8);
      cairo_fill(cr);
    });
    Scene& scene = engine_.scene();
    back_ = Add("r_flat", 0, 0, 600, 900, nullptr);
    a_ = Add("r_disc", -100, 100, 120, 120, nullptr);
    b_ = Add("r_disc", -60, 130, 120, 120, nullptr);
    GameObject* panel = scene.CreateObject("panel");
    auto* clip = panel->AddComponent<ClipPanel>();
    clip->clipRange = {0, -200, 300, 200};
    inPanel_ = Add("r_disc", 100, -200, 150, 150, panel);
    GameObject* o = scene.CreateObject("label");
    o->SetLocalPosition({0, 300, 0});
    label_ = o->AddComponent<Label>();
    label_->text = "1200";
    label_->fontSize = 40;
    label_->effect = Label::Effect::Outline;
    label_->effectDistance = {2, 2};
    label_->effectColor = Color(0, 0, 0);
  }
  void TearDown() override { ProceduralArt::ClearRegistry(); }

  Sprite* Add(const std::string& art, float x, float y, float w, float h, GameObject* parent) {
    GameObject* o = engine_.scene().CreateObject(art, parent);
    o->SetLocalPosition({x, y, 0});
    auto* s = o->AddComponent<Sprite>();
    s->spriteName = art;
    s->width = w;
    s->height = h;
    return s;
  }

  // Draws the changes on the kept surface; the damage is returned.
  std::vector<SDL_Rect> DrawChanges(bool full = false) {
    std::vector<SDL_Rect> damage;
    const Scene& scene = engine_.scene();
    kept_.DrawChanges(DrawList::Collect(scene), Viewport::For(scene, 640, 960), scene.MainCamera(),
                      full, &damage);
    return damage;
  }
  bool MatchesFullDraw() {
    SoftwareTarget fresh(640, 960);
    Renderer(fresh.renderer()).DrawScene(engine_.scene());
    return SamePixels(keptTarget_, fresh);
  }

  Engine engine_;
  SoftwareTarget keptTarget_{640, 960};
  Renderer kept_{keptTarget_.renderer()};
  Sprite* back_ = nullptr;
  Sprite* a_ = nullptr;
  Sprite* b_ = nullptr;
  Sprite* inPanel_ = nullptr;
  Label* label_ = nullptr;
};

TEST_F(RedrawTest, EachKindOfChangeLeavesTheSamePictureAsAFullDraw) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"move under another",
       [&] {
         a_->gameObject()->SetLocalPosition({-80, 110, 0});
       }},
      {"move over the edge of the panel",
       [&] {
         inPanel_->gameObject()->SetLocalPosition({250, -200, 0});
       }},
      {"turn",
       [&] {
         b_->gameObject()->SetLocalEulerAngles({0, 0, 33});
       }},
      {"scale",
       [&] {
         b_->gameObject()->SetLocalScale({1.4f, 1.4f, 1});
       }},
      {"tint", [&] { a_->color = Color(0.3f, 1, 0.3f, 0.5f); }},
      {"fade away", [&] { a_->color.a = 0; }},
      {"come back", [&] { a_->color.a = 1; }},
      {"longer text", [&] { label_->text = "1200000"; }},
      {"shorter text", [&] { label_->text = "7"; }},
      {"sprite goes", [&] { b_->gameObject()->SetActive(false); }},
      {"sprite returns", [&] { b_->gameObject()->SetActive(true); }},
      {"order swaps", [&] { a_->gameObject()->SetDepth(5); }},
      {"fill",
       [&] {
         inPanel_->type = Sprite::Type::Filled;
         inPanel_->fillDirection = Sprite::FillDirection::Radial360;
         inPanel_->fillAmount = 0.4f;
       }},
      {"background changes", [&] { back_->color = Color(0.5f, 0.5f, 0.5f); }},
  };
  DrawChanges();
  ASSERT_TRUE(MatchesFullDraw());
  for (const Case& c : cases) {
    c.change();
    DrawChanges();
    EXPECT_TRUE(MatchesFullDraw()) << c.name;
  }
}

// More far-apart places change at once than the window takes rectangles:
// they are shown joined, and what lies between them, drawn or not, must
// still hold the picture. A disc between two changes overlaps neither.
TEST_F(RedrawTest, ManyFarChangesAtOnceMatchAFullDrawAndLeaveWhatLiesBetween) {
  std::vector<Sprite*> dots;
  for (int k = 0; k < 9; ++k)
    dots.push_back(Add("r_disc", -280.0f + 70.0f * k, -420, 16, 16, nullptr));
  Sprite* between = Add("r_disc", -245, -420, 20, 20, nullptr);
  for (int i = 0; i < 12; ++i) DrawChanges();
  ASSERT_TRUE(MatchesFullDraw());
  for (int step = 1; step <= 3; ++step) {
    for (Sprite* d : dots)
      d->gameObject()->SetLocalPosition(
          {d->gameObject()->localPosition().x, -420.0f + 3.0f * step, 0});
    between->color = Color(1, 1, 1, step == 3 ? 0.5f : 1.0f);
    const std::vector<SDL_Rect> damage = DrawChanges();
    EXPECT_LE(damage.size(), 6u);
    EXPECT_TRUE(MatchesFullDraw()) << "step " << step;
  }
}

TEST_F(RedrawTest, WhatHasSettledIsDrawnOnceAndChangesStillMatchAFullDraw) {
  auto settle = [&] {
    for (int i = 0; i < 10; ++i) DrawChanges();
  };
  DrawChanges();
  settle();
  const std::size_t layered = kept_.baseDrawn();
  EXPECT_GE(layered, 5u) << "the settled scene went into the kept layer";

  // The disc on top moves: only it is drawn on the output, not the
  // background and the disc beneath.
  b_->gameObject()->SetLocalPosition({-50, 130, 0});
  DrawChanges();
  EXPECT_EQ(kept_.drawnLately(), 1u);
  EXPECT_TRUE(MatchesFullDraw());

  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"the one beneath moves",
       [&] {
         a_->gameObject()->SetLocalPosition({-70, 110, 0});
       }},
      {"the background changes", [&] { back_->color = Color(0.6f, 0.5f, 0.5f); }},
      {"text changes", [&] { label_->text = "98765"; }},
      {"order swaps", [&] { a_->gameObject()->SetDepth(5); }},
      {"one goes", [&] { b_->gameObject()->SetActive(false); }},
      {"it returns", [&] { b_->gameObject()->SetActive(true); }},
      {"a new one lies beneath a settled one",
       [&] { Add("r_disc", -60, 140, 60, 60, nullptr)->gameObject()->SetDepth(-1); }},
  };
  for (const Case& c : cases) {
    c.change();
    DrawChanges();
    EXPECT_TRUE(MatchesFullDraw()) << c.name << ", at once";
    settle();
    EXPECT_TRUE(MatchesFullDraw()) << c.name << ", settled";
  }
  // While one keeps changing, what lies above it is drawn over it each time.
  for (int i = 0; i < 12; ++i) {
    a_->gameObject()->SetLocalPosition({-70.0f + i, 110, 0});
    DrawChanges();
    ASSERT_TRUE(MatchesFullDraw()) << "step " << i;
  }
}

TEST_F(RedrawTest, ACoverOverATipThatComesAndGoesStaysOutOfTheKeptLayer) {
  // A see-through cover over everything, as the pause window's; the label
  // under it is a tip that fades out, waits, and comes again with other
  // words. Each tip's frames must show what a full draw shows, and the
  // cover, put out of the kept layer by the first tip, must not be drawn
  // into it and out again, the whole screen each time, by every later one.
  ProceduralArt::Register("r_veil", [](cairo_t* cr, int w, int h, std::string_view) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
  });
  Sprite* veil = Add("r_veil", 0, 0, 640, 960, nullptr);
  veil->gameObject()->SetDepth(10);
  label_->text = "a first tip";
  for (int i = 0; i < 12; ++i) DrawChanges();
  ASSERT_TRUE(MatchesFullDraw());
  const std::vector<const char*> tips = {"a second tip", "a third, longer tip", "a fourth tip"};
  std::size_t layered = 0;
  for (std::size_t t = 0; t < tips.size(); ++t) {
    SCOPED_TRACE(tips[t]);
    for (int step = 10; step >= 0; --step) {
      label_->SetAlpha(step / 10.0f);
      DrawChanges();
      ASSERT_TRUE(MatchesFullDraw()) << "alpha " << step / 10.0f;
    }
    // Waiting for the next tip nothing is drawn; then it comes.
    label_->text = tips[t];
    label_->SetAlpha(1.0f);
    DrawChanges();
    ASSERT_TRUE(MatchesFullDraw()) << "the next tip";
    if (t == 0) layered = kept_.baseDrawn();
  }
  EXPECT_EQ(kept_.baseDrawn(), layered) << "later tips draw nothing into the kept layer";
  // Once nothing changes beneath it for long enough, the cover goes back.
  for (int i = 0; i < 12; ++i) DrawChanges();
  EXPECT_GT(kept_.baseDrawn(), layered);
  EXPECT_TRUE(MatchesFullDraw());
}

TEST_F(RedrawTest, CoarseArtTakesTheSameTexelsHoweverThePictureIsCut) {
  // A ramp in both directions, so that every texel differs from its
  // neighbours, drawn at a third of an odd size from an odd corner.
  ProceduralArt::Register("r_ramp", [](cairo_t* cr, int w, int h, std::string_view) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.1, 0.9, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.1, 0.7);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  ProceduralArt::SetCoarse("r_ramp", 3);
  back_->spriteName = "r_ramp";
  back_->width = 401;
  back_->height = 599;
  back_->gameObject()->SetLocalPosition({-7.5f, 3.5f, 0});
  DrawChanges();
  ASSERT_TRUE(MatchesFullDraw());
  EXPECT_LT(kept_.atlas().Bytes(), 401u * 599 * 4 / 2)
      << "the ramp is drawn at a third of its size";
  for (int step = 0; step < 14; ++step) {
    a_->gameObject()->SetLocalPosition({-100.0f + step * 7, 100.0f - step * 5, 0});
    a_->color.a = step % 2 ? 1.0f : 0.5f;
    DrawChanges();
    ASSERT_TRUE(MatchesFullDraw()) << "step " << step;
  }
}

TEST_F(RedrawTest, OnlyTheChangedPlaceIsDrawnAndNothingWhenNothingChanged) {
  EXPECT_EQ(Area(DrawChanges()), 640LL * 960) << "the first picture is whole";
  EXPECT_TRUE(DrawChanges().empty());
  a_->gameObject()->SetLocalPosition({-90, 100, 0});
  const std::vector<SDL_Rect> damage = DrawChanges();
  ASSERT_FALSE(damage.empty());
  // The disc before and after, with a little slack: far less than the screen.
  EXPECT_LT(Area(damage), 160LL * 160);
  label_->text = "1300";
  a_->gameObject()->SetLocalPosition({-100, 100, 0});
  EXPECT_LT(Area(DrawChanges()), 640LL * 960 / 4) << "two far places, two rectangles";
  EXPECT_TRUE(MatchesFullDraw());
  EXPECT_EQ(Area(DrawChanges(true)), 640LL * 960) << "asked for, all is drawn";
}

TEST_F(RedrawTest, ANewScreenDrawnOverTheWholePictureFreesTheOldScreensArtFirst) {
  int panesDrawn = 0;
  for (const char* name : {"r_glass", "r_frost"}) {
    ProceduralArt::Register(name, [&](cairo_t* cr, int w, int h, std::string_view) {
      ++panesDrawn;
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source_rgba(cr, 0.6, 0.8, 0.9, 0.5);
      cairo_fill(cr);
    });
  }
  // Two screen-sized panes a screen, over the backdrop: one screen's art
  // fits within the limit, two screens' do not.
  constexpr int kW = 660, kH = 980;
  static_assert(4u * kW * kH * 4 > Atlas::kMaxBytes);
  std::vector<Sprite*> old = {Add("r_glass", 0, 0, kW, kH, nullptr),
                              Add("r_glass", 0, 0, kW + 2, kH, nullptr)};
  DrawChanges();
  ASSERT_EQ(panesDrawn, 2);
  for (Sprite* s : old) s->gameObject()->SetActive(false);
  Add("r_frost", 0, 0, kW, kH, nullptr);
  Add("r_frost", 0, 0, kW + 2, kH, nullptr);
  EXPECT_EQ(Area(DrawChanges()), 640LL * 960);
  ASSERT_EQ(panesDrawn, 4);
  EXPECT_LE(kept_.atlas().Bytes(), Atlas::kMaxBytes + 4u * (kW + 2) * kH)
      << "the old panes went before the new came";
  ASSERT_NE(kept_.atlas().Get("r_glass", kW, kH), nullptr);
  EXPECT_EQ(panesDrawn, 5) << "an old pane was still kept";
  EXPECT_TRUE(MatchesFullDraw());
}

TEST_F(RedrawTest, AMovedViewRedrawsEverything) {
  DrawChanges();
  GameObject* eye = engine_.scene().CreateObject("camera");
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographicSize = 480;
  DrawChanges();
  eye->SetLocalPosition({40, 0, 0});
  EXPECT_EQ(Area(DrawChanges()), 640LL * 960);
  EXPECT_TRUE(MatchesFullDraw());
}

}  // namespace
