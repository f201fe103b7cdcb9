// A window whose frames only change how a few objects look redraws from the
// list it kept; whatever else changes, the picture must stay the one a full
// redraw gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/input/InputSystem.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Atlas.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

using namespace platform;

namespace {

// Grows and fades its own sprite every frame, then starts over small, as
// the map's avatar ring does.
class RingPulse : public Behaviour {
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    auto* sprite = GetComponent<Sprite>();
    const float alpha = sprite->alpha() - 0.1f;
    // Alpha goes 1.0, 0.9 and so on down to about 0.2; the next step, 0.1, is under the limit and
    // starts the cycle over, nine updates in all. With 0.15 midway between two steps, float
    // rounding cannot move the restart by a frame.
    if (alpha <= 0.15f) {
      // Alpha and scale are set to exact values, not stepped back, so that every cycle passes
      // through the same looks. The tests on kept pictures need them to repeat.
      sprite->SetAlpha(1.0f);
      gameObject()->SetLocalScale({1, 1, 1});
    } else {
      sprite->SetAlpha(alpha);
      // Eight growths make about 1.85 times the size, so the 80-unit ring ends near 148 units and
      // the area it covers differs from frame to frame.
      gameObject()->SetLocalScale(gameObject()->localScale() * 1.08f);
    }
  }
  // This promise holds because Update touches just this object's sprite and scale. Changing
  // another object from there would make it false.
  bool DrawsOnlyItsObject() const override { return true; }
};

// Does something elsewhere once, a given number of frames from its start,
// without saying that it only changes its own object.
class LaterChange : public Behaviour {
 public:
  int inFrames = 0;
  std::function<void()> change;
  // The delay counts from Start, not from AddComponent. Until Start has run, due_ is 0 and the
  // change looks overdue.
  void Start() override { due_ = gameObject()->scene().frameCount() + inFrames; }
  void Update() override {
    if (change && gameObject()->scene().frameCount() >= due_) {
      change();
      // Clearing the function makes the change happen once and lets NextUpdateIn report rest from
      // then on.
      change = nullptr;
    }
  }
  double NextUpdateIn() const override {
    if (!change) return kAtRest;
    const std::int64_t left = due_ - gameObject()->scene().frameCount();
    // Turns frames into seconds at 60 a second: 600 frames left give 10.0, while a change that is
    // due or overdue gives 0.0 and so asks for the very next frame.
    return left <= 0 ? 0.0 : static_cast<double>(left) / 60.0;
  }

 private:
  std::int64_t due_ = 0;
};

// A fixed behaviour that claims to change only its object and does nothing:
// the scene must still report it.
class Idle : public Behaviour {
 public:
  void Update() override {}
  bool DrawsOnlyItsObject() const override { return true; }
};

std::vector<std::uint32_t> WindowPixels(SdlWindow& window) {
  SDL_Renderer* r = SDL_GetRenderer(window.window());
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  SDL_RenderFlush(r);
  // The pitch of w * 4 packs the rows without padding, so pixel (x, y) lies at y * w + x; the
  // failure messages turn an index back into a position the same way.
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  return pixels;
}

// A backdrop, a disc and a label beside the ring, the ring, and a
// see-through cover over it all, in a 320 x 480 window.
struct PulseWorld {
  PulseWorld() {
    // SDL chooses its video driver when video starts, so this has to come before Open. The dummy
    // driver needs no display.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ProceduralArt::Register("p_flat", [](cairo_t* cr, int w, int h, std::string_view) {
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source_rgb(cr, 0.2, 0.5, 0.3);
      cairo_fill(cr);
    });
    ProceduralArt::Register("p_disc", [](cairo_t* cr, int w, int h, std::string_view) {
      cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0, 0, 6.2832);
      cairo_set_source_rgba(cr, 0.9, 0.8, 0.1, 0.9);
      cairo_fill(cr);
    });
    ProceduralArt::Register("p_ring", [](cairo_t* cr, int w, int h, std::string_view) {
      cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 3, 0, 6.2832);
      cairo_set_line_width(cr, 5);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
      cairo_stroke(cr);
    });
    ProceduralArt::Register("p_cover", [](cairo_t* cr, int w, int h, std::string_view) {
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
      cairo_fill(cr);
    });
    opened = window.Open({320, 480});
    // After a failed Open the widget pointers stay null, so each test asserts opened before it
    // touches them.
    if (!opened) return;
    // Positions and sizes are in design units, two to a window pixel: 640 x 960 fills the 320 x
    // 480 window.
    back = Add("back", "p_flat", 0, 0, 640, 960, 0, nullptr);
    disc = Add("disc", "p_disc", -40, 20, 90, 90, 1, nullptr);
    ring = Add("ring", "p_ring", 0, 0, 80, 80, 2, nullptr);
    pulse = ring->gameObject()->AddComponent<RingPulse>();
    GameObject* o = engine.scene().CreateObject("label");
    o->SetLocalPosition({0, -90, 0});
    o->SetDepth(3);
    label = o->AddComponent<Label>();
    label->text = "12";
    label->fontSize = 30;
    cover = Add("cover", "p_cover", 0, 0, 640, 960, 4, nullptr);
    // Puts a first picture in the window, so that a test may read its pixels before any Run.
    window.Present(engine);
  }
  ~PulseWorld() { ProceduralArt::ClearRegistry(); }

  Sprite* Add(const char* name, const char* art, float x, float y, float w, float h, int depth,
              GameObject* parent) {
    GameObject* o = engine.scene().CreateObject(name, parent);
    o->SetLocalPosition({x, y, 0});
    o->SetDepth(depth);
    auto* s = o->AddComponent<Sprite>();
    s->spriteName = art;
    s->width = w;
    s->height = h;
    return s;
  }

  // The window's picture now, and the one a full redraw of the scene gives.
  ::testing::AssertionResult MatchesFullRedraw() {
    // Read before Present, which replaces the picture under test. Both reads come from the same
    // window, so the sizes agree; index 650 is reported as pixel (10, 2).
    const std::vector<std::uint32_t> shown = WindowPixels(window);
    window.Present(engine);
    const std::vector<std::uint32_t> full = WindowPixels(window);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] != full[i])
        return ::testing::AssertionFailure()
               << "pixel (" << i % 320 << ", " << i / 320 << ") is " << std::hex << shown[i]
               << ", a full redraw gives " << full[i];
    }
    return ::testing::AssertionSuccess();
  }

  // Declared before the window, so the window is destroyed first, while the engine it drew from
  // still exists.
  Engine engine;
  SdlWindow window;
  bool opened = false;
  Sprite* back = nullptr;
  Sprite* disc = nullptr;
  Sprite* ring = nullptr;
  Label* label = nullptr;
  Sprite* cover = nullptr;
  RingPulse* pulse = nullptr;
};

TEST(WindowPulse, APulseAloneRedrawsItsPartAsAFullRedrawWould) {
  PulseWorld w;
  ASSERT_TRUE(w.opened) << w.window.error();
  // Long enough for the ring to grow over the disc and the label, start
  // over and settle what lies around it into the kept layer.
  w.window.Run(w.engine, 40);
  // Two of the 40 frames may pass without an update; a pulse that ran only now and then would fall
  // short.
  EXPECT_GE(w.pulse->updates, 38) << "the pulse runs every frame";
  EXPECT_TRUE(w.MatchesFullRedraw());
}

TEST(WindowPulse, WhateverElseChangesThePictureStaysTheFullRedraws) {
  struct Case {
    const char* name;
    std::function<void(PulseWorld&)> change;  // between two runs of the window
  };
  const std::vector<Case> cases = {
      {"the backdrop under the ring changes colour",
       [](PulseWorld& w) { w.back->color = Color(0.6f, 0.2f, 0.2f); }},
      {"the cover over the ring fades", [](PulseWorld& w) { w.cover->color.a = 0.3f; }},
      {"the label beside it gets a longer text", [](PulseWorld& w) { w.label->text = "12 345"; }},
      {"the disc moves under the ring",
       [](PulseWorld& w) {
         w.disc->gameObject()->SetLocalPosition({10, 0, 0});
       }},
      {"the ring gets a child that is drawn",
       [](PulseWorld& w) { w.Add("dot", "p_disc", 10, 10, 20, 20, 2, w.ring->gameObject()); }},
      {"the ring goes above the label", [](PulseWorld& w) { w.ring->gameObject()->SetDepth(5); }},
      {"the ring's parent moves it",
       [](PulseWorld& w) {
         GameObject* holder = w.engine.scene().CreateObject("holder");
         holder->SetLocalPosition({30, 40, 0});
         w.ring->gameObject()->SetParent(holder);
       }},
      {"a tween moves the disc while the ring pulses",
       [](PulseWorld& w) {
         // At 60 frames a second 0.2 seconds is about 12 frames, so the 25 frames that follow
         // cover both the move and the ring pulsing alone again afterwards.
         Tween::MoveTo(w.disc->gameObject(), {60, -60, 0}, 0.2f);
       }},
      {"another behaviour recolours the backdrop in a pulse frame",
       [](PulseWorld& w) {
         auto* later = w.disc->gameObject()->AddComponent<LaterChange>();
         // Seven frames from its Start falls well inside the second run, so the change lands in
         // the middle of pulse frames and not between two runs.
         later->inFrames = 7;
         // The pointer is copied into the lambda, which runs frames after this function and its
         // locals are gone.
         Sprite* back = w.back;
         later->change = [back] { back->color = Color(0.1f, 0.1f, 0.7f); };
       }},
      {"another behaviour hides the disc in a pulse frame",
       [](PulseWorld& w) {
         auto* later = w.back->gameObject()->AddComponent<LaterChange>();
         later->inFrames = 5;
         GameObject* disc = w.disc->gameObject();
         later->change = [disc] { disc->SetActive(false); };
       }},
      {"the disc is destroyed", [](PulseWorld& w) { Destroy(w.disc->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a world of its own, so no change carries over into the next.
    PulseWorld w;
    ASSERT_TRUE(w.opened) << w.window.error();
    // Nearly three cycles of the ring alone, so that the change meets a window already well into
    // its pulse.
    w.window.Run(w.engine, 25);
    c.change(w);
    w.window.Run(w.engine, 25);
    EXPECT_TRUE(w.MatchesFullRedraw());
  }
}

// ---- the list kept between pictures ----

TEST(WindowPulse, RefreshingTheKeptListGivesWhatCollectingAgainGives) {
  PulseWorld w;
  ASSERT_TRUE(w.opened) << w.window.error();
  Sprite* ring = w.ring;
  struct Case {
    const char* name;
    std::function<void()> change;
    bool fits;  // the kept list can be brought up to date in place
  };
  // The cases share one world and build on each other: the ring stays faded, keeps its new art and
  // its second widget. Hiding it comes last, since a hidden ring would leave the other cases
  // nothing to refresh. The window does not run in between, so the pulse adds no changes of its
  // own.
  const std::vector<Case> cases = {
      {"nothing", [] {}, true},
      {"the ring fades and grows",
       [ring] {
         ring->SetAlpha(0.5f);
         ring->gameObject()->SetLocalScale({1.3f, 1.3f, 1});
       },
       true},
      {"the ring's sprite changes art", [ring] { ring->spriteName = "p_disc"; }, true},
      {"the ring gets a second widget",
       [ring] { ring->gameObject()->AddComponent<Label>()->text = "x"; }, false},
      {"the ring's depth moves", [ring] { ring->gameObject()->SetDepth(9); }, false},
      {"the ring is hidden", [ring] { ring->gameObject()->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Drawable> kept = DrawList::Collect(w.engine.scene());
    // Refresh rewrites the kept list in place, so the old keys are copied out first to tell later
    // which entries changed.
    const std::vector<std::uint64_t> before = [&kept] {
      std::vector<std::uint64_t> keys;
      for (const Drawable& d : kept) keys.push_back(d.key);
      return keys;
    }();
    c.change();
    std::vector<std::size_t> changed;
    const bool fits = DrawList::Refresh(kept, {ring->gameObject()}, &changed);
    EXPECT_EQ(fits, c.fits);
    // After a refused refresh the list is not compared; the next case collects a new one.
    if (!fits || !c.fits) continue;
    const std::vector<Drawable> again = DrawList::Collect(w.engine.scene());
    ASSERT_EQ(kept.size(), again.size());
    // Filled in rising order and compared as a whole, so Refresh must name the changed places in
    // that order and without repeats. For the case where nothing changes, both lists are empty.
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].key, again[i].key) << "drawable " << i;
      EXPECT_EQ(kept[i].widget, again[i].widget) << "drawable " << i;
      if (again[i].key != before[i]) differ.push_back(i);
    }
    EXPECT_EQ(changed, differ) << "the places named are those that differ";
  }
}

TEST(WindowPulse, RefreshingAgainFromKeptPlacesFollowsThePulseAndItsHashAndSeesAWidgetCome) {
  PulseWorld w;
  ASSERT_TRUE(w.opened) << w.window.error();
  Sprite* ring = w.ring;
  std::vector<Drawable> kept = DrawList::Collect(w.engine.scene());
  // Places and sum live across the steps, so each refresh starts from what the one before it left,
  // unlike the test above, which passes neither.
  DrawList::Places places;
  // The sum is kept unfinished so that a refresh can adjust it; HashFinish then mixes in the
  // number of entries and must arrive at the same value as hashing a newly collected list.
  std::uint64_t sum = DrawList::HashSum(kept);
  std::vector<std::size_t> changed;
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    // The steps give alpha 1.0, 0.8, 0.6 and 0.4 with the width scaled by 1.0, 1.1, 1.2 and 1.3.
    ring->SetAlpha(1.0f - 0.2f * static_cast<float>(step));
    ring->gameObject()->SetLocalScale({1.0f + 0.1f * static_cast<float>(step), 1.0f, 1});
    ASSERT_TRUE(DrawList::Refresh(kept, {ring->gameObject()}, &changed, &places, &sum));
    const std::vector<Drawable> again = DrawList::Collect(w.engine.scene());
    ASSERT_EQ(kept.size(), again.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].key, again[i].key) << i;
    EXPECT_EQ(DrawList::HashFinish(sum, kept.size()), DrawList::Hash(again))
        << "the hash kept in parts is the list's";
  }
  // The remembered places were found while the ring had one widget. Refresh must notice the second
  // one and refuse, not update the old place and miss the label.
  ring->gameObject()->AddComponent<Label>()->text = "x";
  EXPECT_FALSE(DrawList::Refresh(kept, {ring->gameObject()}, &changed, &places));
}

// ---- which frames only change how their own objects look ----

TEST(WindowPulse, TheSceneSaysWhenAFrameOnlyChangesItsObjectsLooks) {
  struct Case {
    const char* name;
    std::function<void(PulseWorld&)> setUp;
    bool only;
  };
  const std::vector<Case> cases = {
      {"only the pulse asks for the frame", [](PulseWorld&) {}, true},
      {"a behaviour that may change anything asks too",
       [](PulseWorld& w) { w.disc->gameObject()->AddComponent<LaterChange>()->change = [] {}; },
       false},
      {"a behaviour asks for a later frame only",
       [](PulseWorld& w) {
         auto* later = w.disc->gameObject()->AddComponent<LaterChange>();
         // By NextUpdateIn this is 10 seconds away. It depends on the start phase run below: with
         // due_ still 0 the behaviour would seem overdue and ask for the next frame.
         later->inFrames = 600;
         later->change = [] {};
       },
       true},
      {"a tween runs",
       [](PulseWorld& w) {
         Tween::MoveTo(w.disc->gameObject(), {10, 0, 0}, 1.0f);
       },
       false},
      {"an object waits to be destroyed", [](PulseWorld& w) { Destroy(w.disc->gameObject()); },
       false},
      {"there is input to deliver",
       [](PulseWorld& w) {
         // The event is queued but not yet delivered, so the frame that delivers it may change
         // more than the ring.
         w.engine.input().QueuePointerDown({5, 5});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PulseWorld w;
    ASSERT_TRUE(w.opened) << w.window.error();
    w.window.Run(w.engine, 5);
    c.setUp(w);
    // Starts what was just added, as the frame before would.
    w.engine.scene().RunStartPhase();
    bool only = false;
    std::vector<const GameObject*> objects;
    // The ring asks for every frame, so no case has quiet frames ahead; the cases differ just in
    // the flag and the list of objects.
    EXPECT_EQ(w.engine.QuietFrames(0, &only, &objects), 0);
    EXPECT_EQ(only, c.only);
    if (c.only) {
      EXPECT_EQ(objects, std::vector<const GameObject*>{w.ring->gameObject()});
    } else {
      // A frame that may change anything must name no objects, or a caller could take the list for
      // the full extent of the change.
      EXPECT_TRUE(objects.empty());
    }
  }
}

TEST(WindowPulse, AFrameNobodyAsksForIsQuietNotNarrow) {
  PulseWorld w;
  ASSERT_TRUE(w.opened) << w.window.error();
  Destroy(w.ring->gameObject());
  GameObject* o = w.engine.scene().CreateObject("idle");
  o->AddComponent<Idle>();
  // Lets the destruction of the ring take effect. While it is pending, the frame would not count
  // as one that only changes looks.
  w.window.Run(w.engine, 5);
  bool only = false;
  std::vector<const GameObject*> objects;
  // The idle one asks for every frame: the frame runs, and only it runs.
  EXPECT_EQ(w.engine.QuietFrames(0, &only, &objects), 0);
  EXPECT_TRUE(only);
  EXPECT_EQ(objects, std::vector<const GameObject*>{o});
  // Without it nothing asks: quiet for ever, nothing to redraw.
  Destroy(o);
  // Again the pending destruction has to be carried out first, as it would ask for a frame by
  // itself.
  w.window.Run(w.engine, 2);
  EXPECT_EQ(w.engine.QuietFrames(0, &only, &objects), Scene::kQuietForever);
  // Both variables still hold the answer of the call before, true and one object, so this also
  // checks that QuietFrames overwrites them when nothing asks.
  EXPECT_FALSE(only);
  EXPECT_TRUE(objects.empty());
}

// ---- pictures that come back ----

// The scene drawn whole on a surface of the window's own format, by a
// renderer of its own: what the window must show.
std::vector<std::uint32_t> FullDrawOf(SdlWindow& window, Engine& engine) {
  // The window owns this surface, so it is not freed here; it is used for its size and pixel
  // format.
  SDL_Surface* shown = SDL_GetWindowSurface(window.window());
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, shown->format->format);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(shown->w) * shown->h);
  {
    // A new Renderer for each call has no pictures kept from earlier frames, so its result cannot
    // repeat a mistake of the window's own. No frame is run, so the scene stays where the window
    // last drew it.
    Renderer renderer(sdl);
    renderer.SetOutputFormat(shown->format->format);
    renderer.DrawScene(engine.scene());
    SDL_RenderFlush(sdl);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), shown->w * 4);
  }
  // The block above has already ended the Renderer, which must go before the SDL renderer it draws
  // with. The surface goes last, as the SDL renderer draws into it.
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return pixels;
}

::testing::AssertionResult ShowsTheFullDraw(PulseWorld& w) {
  const std::vector<std::uint32_t> shown = WindowPixels(w.window);
  const std::vector<std::uint32_t> full = FullDrawOf(w.window, w.engine);
  if (shown.size() != full.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Only colour is compared: 0xFF102030 and 0x00102030 count as equal, since alpha means nothing
    // in a picture already on show.
    if ((shown[i] & 0xFFFFFF) != (full[i] & 0xFFFFFF))
      return ::testing::AssertionFailure()
             << "frame " << w.engine.frameCount() << ": pixel (" << i % 320 << ", " << i / 320
             << ") is " << std::hex << shown[i] << ", a full draw gives " << full[i];
  }
  return ::testing::AssertionSuccess();
}

TEST(WindowPulse, APulsesPicturesComeBackCopiedAsAFullDrawWouldShowThem) {
  PulseWorld w;
  ASSERT_TRUE(w.opened) << w.window.error();
  ASSERT_TRUE(ShowsTheFullDraw(w)) << "the fixture's two ways of drawing agree";
  // The ring's cycle is eight frames: learnt in two, copied from the third.
  w.window.Run(w.engine, 30);
  // Taken after 30 frames, more than three cycles, so that the count below covers a pulse already
  // learnt.
  const std::size_t served = w.window.renderer()->repeatsServed();
  for (int frame = 0; frame < 20; ++frame) {
    // Running one frame at a time lets each picture be compared; a single run of 20 would show
    // just the last.
    w.window.Run(w.engine, 1);
    ASSERT_TRUE(ShowsTheFullDraw(w));
  }
  // More than half of the 20 frames must be copies. Without this the test would also pass if each
  // frame were drawn anew.
  EXPECT_GT(w.window.renderer()->repeatsServed(), served + 10) << "the cycle's pictures are copied";
  EXPECT_LE(w.window.renderer()->repeatBytes(), Renderer::kRepeatBudgetBytes);
}

// Writes a new number in its label every frame: pictures that never come
// back.
class CountUp : public Behaviour {
 public:
  Label* label = nullptr;
  void Update() override { label->text = std::to_string(++count_); }

 private:
  int count_ = 0;
};

TEST(WindowPulse, KeptPicturesOfAPulseGoneAreLetGoWhileOtherThingsChange) {
  PulseWorld w;
  ASSERT_TRUE(w.opened) << w.window.error();
  w.window.Run(w.engine, 30);
  ASSERT_GT(w.window.renderer()->repeatBytes(), 0u);
  // The ring stops; the label counts on, so the picture never settles and
  // nothing else needs the room.
  w.ring->gameObject()->SetActive(false);
  // The label is set before the next run, because CountUp uses the pointer in its first Update
  // without a check.
  w.engine.scene().CreateObject("counter")->AddComponent<CountUp>()->label = w.label;
  // The two checks bracket the release: the pictures must still be there 60 frames after the ring
  // stops and be gone by frame 360. The exact moment between them is left open.
  w.window.Run(w.engine, 60);
  EXPECT_GT(w.window.renderer()->repeatBytes(), 0u) << "kept a while, in case it comes back";
  w.window.Run(w.engine, 300);
  EXPECT_EQ(w.window.renderer()->repeatBytes(), 0u);
  ASSERT_TRUE(ShowsTheFullDraw(w));
}

TEST(WindowPulse, APictureWhoseArtIsPastTheLimitLetsTheKeptPicturesGoFirst) {
  PulseWorld w;
  ASSERT_TRUE(w.opened) << w.window.error();
  ProceduralArt::Register("p_glass", [](cairo_t* cr, int pw, int ph, std::string_view) {
    cairo_rectangle(cr, 0, 0, pw, ph);
    // Nearly clear, so that no pane hides those beneath it and all of them belong to the picture.
    cairo_set_source_rgba(cr, 0.7, 0.9, 1.0, 0.05);
    cairo_fill(cr);
  });
  w.window.Run(w.engine, 30);
  ASSERT_GT(w.window.renderer()->repeatBytes(), 0u);
  // Panes over the whole window, each of its own size: together past the
  // art's limit (the window shows the design area at half size).
  std::vector<Sprite*> panes;
  std::size_t bytes = 0;
  for (int k = 0; bytes <= Atlas::kMaxBytes; ++k) {
    // The width grows by 2 design units, one window pixel, per pane. Panes of equal size would
    // share one texture and never pass the limit.
    panes.push_back(w.Add("pane", "p_glass", 0, 0, 600 + 2 * k, 900, 5, nullptr));
    // Counts 4 bytes a pixel at window size: the first pane is 300 x 450, or 540000 bytes, the
    // second 301 x 450, or 541800. The loop stops with the first pane that takes the sum over the
    // limit.
    bytes += 4u * (300 + k) * 450;
  }
  // One frame draws all the panes, so none of their art can be dropped as out of use; the room has
  // to come from the kept pictures.
  w.window.Run(w.engine, 1);
  EXPECT_EQ(w.window.renderer()->repeatBytes(), 0u);
  ASSERT_TRUE(ShowsTheFullDraw(w));
  // Gone again, the pulse is learnt again.
  for (Sprite* pane : panes) pane->gameObject()->SetActive(false);
  w.window.Run(w.engine, 30);
  EXPECT_GT(w.window.renderer()->repeatBytes(), 0u);
  ASSERT_TRUE(ShowsTheFullDraw(w));
}

TEST(WindowPulse, WhatElseChangesIsShownOverAPulsesKeptPictures) {
  // Once the cycle's pictures are kept, anything else that changes makes
  // them another picture; put back as it was, the kept ones are right again.
  struct Case {
    const char* name;
    std::function<void(PulseWorld&)> change, undo;
  };
  // Each undo must restore exactly what PulseWorld set up, such as the text "12" or the disc at
  // (-40, 20). If those starting values change, change them here too, or the kept pictures will
  // not match again.
  const std::vector<Case> cases = {
      {"the backdrop under the ring changes colour",
       [](PulseWorld& w) { w.back->color = Color(0.6f, 0.2f, 0.2f); },
       [](PulseWorld& w) { w.back->color = Color(1, 1, 1); }},
      {"the cover over the ring fades", [](PulseWorld& w) { w.cover->color.a = 0.5f; },
       [](PulseWorld& w) { w.cover->color.a = 1.0f; }},
      {"the label beside it gets a longer text", [](PulseWorld& w) { w.label->text = "12 345"; },
       [](PulseWorld& w) { w.label->text = "12"; }},
      {"the disc moves under the ring",
       [](PulseWorld& w) {
         w.disc->gameObject()->SetLocalPosition({10, 0, 0});
       },
       [](PulseWorld& w) {
         w.disc->gameObject()->SetLocalPosition({-40, 20, 0});
       }},
      {"the disc goes", [](PulseWorld& w) { w.disc->gameObject()->SetActive(false); },
       [](PulseWorld& w) { w.disc->gameObject()->SetActive(true); }},
      {"the ring's art changes", [](PulseWorld& w) { w.ring->spriteName = "p_disc"; },
       [](PulseWorld& w) { w.ring->spriteName = "p_ring"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PulseWorld w;
    ASSERT_TRUE(w.opened) << w.window.error();
    w.window.Run(w.engine, 30);
    const std::size_t served = w.window.renderer()->repeatsServed();
    // Without pictures already being copied, the changes below would not be tried against kept
    // ones.
    ASSERT_GT(served, 0u);
    for (const auto* step : {&c.change, &c.undo}) {
      (*step)(w);
      // Twelve frames are more than one cycle of the ring, so the change and its undoing are each
      // compared at every size and alpha the ring takes.
      for (int frame = 0; frame < 12; ++frame) {
        w.window.Run(w.engine, 1);
        ASSERT_TRUE(ShowsTheFullDraw(w));
      }
    }
    // Counted over both steps, 24 frames together; a single copied picture is enough here, as the
    // comparisons above judge whether the pictures are right.
    EXPECT_GT(w.window.renderer()->repeatsServed(), served) << "put back, copied again";
  }
}

}  // namespace
