// The renderer draws on a software surface; these tests read its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "platform/draw/DrawList.h"
#include "platform/draw/Viewport.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

using namespace platform;

namespace {

// Colours are packed as alpha, red, green, blue from the high byte down, and most probes compare
// the whole word, alpha included. Black doubles as the background: it is what the tests expect
// wherever nothing was drawn.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The painter runs later, when a sprite first needs its art, so it holds its colour by value. It
// fills the whole w x h it is given, which makes every pixel of a sprite usable as a probe at any
// size.
void FlatArt(const std::string& name, double r, double g, double b) {
  ProceduralArt::Register(name, [=](cairo_t* cr, int w, int h, std::string_view) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill(cr);
  });
}

// Each test builds a scene in engine_, draws it on a software target and compares single pixels
// with positions worked out by hand. GoogleTest makes a new fixture for each test, so the scene
// starts empty, but the art registry is static and has to be filled in SetUp and emptied in
// TearDown.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlatArt("t_red", 1, 0, 0);
    FlatArt("t_blue", 0, 0, 1);
    FlatArt("t_white", 1, 1, 1);
    // Left half red, right half blue: shows mirroring.
    ProceduralArt::Register("t_halves", [](cairo_t* cr, int w, int h, std::string_view) {
      cairo_rectangle(cr, 0, 0, w / 2.0, h);
      cairo_set_source_rgb(cr, 1, 0, 0);
      cairo_fill(cr);
      cairo_rectangle(cr, w / 2.0, 0, w / 2.0, h);
      cairo_set_source_rgb(cr, 0, 0, 1);
      cairo_fill(cr);
    });
  }
  // Some painters capture locals of their test by reference, so none may stay registered for a
  // later test to call.
  void TearDown() override { ProceduralArt::ClearRegistry(); }

  // The art name also names the object. The position is local, so under a parent it is moved,
  // scaled and mirrored with that parent. Depth is left alone; tests whose sprites overlap set it
  // themselves.
  Sprite* AddSprite(const std::string& art, float x, float y, float w, float h,
                    GameObject* parent = nullptr) {
    GameObject* o = engine_.scene().CreateObject(art, parent);
    o->SetLocalPosition({x, y, 0});
    auto* s = o->AddComponent<Sprite>();
    s->spriteName = art;
    s->width = w;
    s->height = h;
    return s;
  }

  // Draws the scene on a fresh surface of the given size.
  std::unique_ptr<SoftwareTarget> Draw(int width = 640, int height = 960) {
    // The renderer lives only for this call and the target is what survives, so tests that look
    // into the atlas or the text cache build their own renderer instead. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    auto target = std::make_unique<SoftwareTarget>(width, height);
    EXPECT_TRUE(target->Ok());
    Renderer renderer(target->renderer());
    renderer.DrawScene(engine_.scene());
    // SDL may queue draw calls; flushing carries them out on the surface before a test reads it.
    SDL_RenderFlush(target->renderer());
    return target;
  }

  Engine engine_;
};

TEST_F(RendererTest, SpriteLandsOnItsPixelsWithYUpFromTheCentre) {
  AddSprite("t_red", 100, 200, 40, 40);
  auto t = Draw();
  // World (100, 200) is pixel (420, 280); the sprite covers 400..439 x 260..299.
  struct Probe {
    int x, y;
    std::uint32_t colour;
  };
  // The first three probes are the centre and two opposite corners, the next four lie one pixel
  // beyond each edge, so an error of a single pixel shows. The last, (220, 680), is where the
  // sprite would land with both axes reversed: 320 - 100 and 480 + 200.
  const Probe probes[] = {{420, 280, kRed},   {400, 260, kRed},   {439, 299, kRed},
                          {399, 280, kBlack}, {440, 280, kBlack}, {420, 259, kBlack},
                          {420, 300, kBlack}, {220, 680, kBlack}};
  for (const Probe& p : probes) {
    EXPECT_EQ(t->Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

TEST_F(RendererTest, ColourTintsAndAlphaBlendsOverWhatIsBelow) {
  Sprite* below = AddSprite("t_white", 0, 0, 100, 100);
  below->gameObject()->SetDepth(1);
  Sprite* above = AddSprite("t_white", 0, 0, 50, 50);
  above->gameObject()->SetDepth(2);
  // Tinting multiplies: white art times (0, 1, 0) gives pure green, so an untinted draw would read
  // white at the centre.
  above->color = Color(0, 1, 0, 1);
  Sprite* faded = AddSprite("t_red", 200, 0, 50, 50);
  faded->gameObject()->SetAlpha(0.5f);
  auto t = Draw();
  EXPECT_EQ(t->Pixel(320, 480), 0xFF00FF00u);
  // 40 pixels from the centre is inside the lower sprite, which reaches 50, and outside the upper
  // one, which reaches 25.
  EXPECT_EQ(t->Pixel(320 - 40, 480), kWhite);
  const std::uint32_t blended = t->Pixel(520, 480);
  // Half of 255 over black is 127.5, hence the tolerance for rounding. Green and blue have nothing
  // to contribute and must be exactly zero.
  EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xff), 128, 2);
  EXPECT_EQ(blended & 0xffff, 0u);
}

TEST_F(RendererTest, HigherDepthIsDrawnOnTopWhateverTheCreationOrder) {
  // The deeper number is created first, so drawing in creation order would leave blue on top and
  // fail.
  AddSprite("t_red", 0, 0, 60, 60)->gameObject()->SetDepth(5);
  AddSprite("t_blue", 0, 0, 60, 60)->gameObject()->SetDepth(3);
  EXPECT_EQ(Draw()->Pixel(320, 480), kRed);
}

TEST_F(RendererTest, RotationScaleAndMirroringFollowTheObject) {
  // 80 x 20 turned a quarter: 20 wide, 80 tall.
  Sprite* bar = AddSprite("t_red", 0, 0, 80, 20);
  bar->gameObject()->SetLocalEulerAngles({0, 0, 90});
  // Scaled twice on a parent, mirrored by a negative scale.
  GameObject* parent = engine_.scene().CreateObject("parent");
  parent->SetLocalPosition({-200, 0, 0});
  // The 40 x 20 child becomes 80 x 40, and the negative x scale swaps its halves. Its centre is at
  // pixel 320 - 200 = 120.
  parent->SetLocalScale({-2, 2, 1});
  AddSprite("t_halves", 0, 0, 40, 20, parent);
  // Flipped by the sprite's own flag.
  AddSprite("t_halves", 200, 0, 40, 20)->flip = Sprite::Flip::Horizontal;
  auto t = Draw();
  // The turned bar reaches 40 up and down but only 10 sideways. Unturned it would be black at 35
  // above and red at 30 to the right, so these three probes tell the two apart.
  EXPECT_EQ(t->Pixel(320, 480 - 35), kRed);
  EXPECT_EQ(t->Pixel(320, 480 + 35), kRed);
  EXPECT_EQ(t->Pixel(320 + 30, 480), kBlack);
  // The mirrored pair: 80 x 40 around x = 120, blue now on the left.
  EXPECT_EQ(t->Pixel(120 - 30, 480), kBlue);
  EXPECT_EQ(t->Pixel(120 + 30, 480), kRed);
  EXPECT_EQ(t->Pixel(120 - 45, 480), kBlack);
  // The flipped sprite is centred on 320 + 200 = 520 and reaches 20 each way; the probes sit in
  // the middle of each half.
  EXPECT_EQ(t->Pixel(520 - 10, 480), kBlue);
  EXPECT_EQ(t->Pixel(520 + 10, 480), kRed);
}

TEST_F(RendererTest, ClipPanelHidesWhatLiesOutsideItsRange) {
  GameObject* panel = engine_.scene().CreateObject("panel");
  panel->SetLocalPosition({0, 100, 0});
  auto* clip = panel->AddComponent<ClipPanel>();
  // The first two numbers are the centre relative to the panel, the last two the full size. With
  // the panel at y = 100, the window is 20 pixels each way around (320, 380): an offset of 15
  // shows and 25 does not, though the sprite itself reaches 100.
  clip->clipRange = {0, 0, 40, 40};
  AddSprite("t_red", 0, 0, 200, 200, panel);
  auto t = Draw();
  EXPECT_EQ(t->Pixel(320, 380), kRed);
  EXPECT_EQ(t->Pixel(320 + 15, 380 + 15), kRed);
  EXPECT_EQ(t->Pixel(320 + 25, 380), kBlack);
  EXPECT_EQ(t->Pixel(320, 380 - 25), kBlack);
}

TEST_F(RendererTest, NothingIsRenderedForWhatCannotBeSeen) {
  // A long scrolled list: a clip window over a column of big panels, and a
  // sprite far off the screen.
  GameObject* panel = engine_.scene().CreateObject("panel");
  auto* clip = panel->AddComponent<ClipPanel>();
  // The window spans y from -150 to 150. The first panel fills it exactly; the second, centred on
  // -400, has its top at -250 and is already wholly outside.
  clip->clipRange = {0, 0, 600, 300};
  for (int i = 0; i < 20; ++i)
    AddSprite("island_" + std::to_string(i), 0, -400.0f * i, 590, 300, panel);
  AddSprite("t_blue", 5000, 0, 300, 300);
  SoftwareTarget target(640, 960);
  Renderer renderer(target.renderer());
  renderer.DrawScene(engine_.scene());
  // Every panel has its own art name, so each one drawn would add an entry to the atlas. The count
  // therefore shows what was skipped, which the pixels alone could not.
  EXPECT_EQ(renderer.atlas().Size(), 1u) << "only the panel inside the window";
  EXPECT_NE(target.Pixel(320, 480), kBlack);
}

TEST_F(RendererTest, SpritesFarLargerThanTheScreenAreDrawnOnlyWhereSeen) {
  Sprite* mask = AddSprite("t_white", 0, 0, 4000, 4000);  // a fade mask
  mask->color = Color(1, 1, 1, 0.5f);
  // Left half red, right half blue, 3000 wide: the seen part straddles
  // the middle; once flipped the halves swap.
  AddSprite("t_halves", 100, 300, 3000, 100);
  Sprite* flipped = AddSprite("t_halves", -100, -300, 3000, 100);
  flipped->flip = Sprite::Flip::Horizontal;
  // The mask goes behind the stripes so that they keep their pure colours; over black it reads as
  // half white, 0x80 in each channel.
  mask->gameObject()->SetDepth(-1);
  SoftwareTarget target(640, 960);
  Renderer renderer(target.renderer());
  renderer.DrawScene(engine_.scene());
  // The limit is three screens of four-byte pixels, about 7.4 million bytes. The mask alone at
  // full size would take 4000 x 4000 x 4 = 64 million.
  EXPECT_LE(renderer.atlas().Bytes(), 3u * 640 * 960 * 4);
  EXPECT_EQ(target.Pixel(10, 10) & 0xFFFFFF, 0x808080u);
  // The first stripe's middle is at x = 420 and the flipped one's at 220. Probing 10 pixels to
  // either side catches a visible part that was cut from the wrong place in the art, or flipped
  // around the screen's middle instead of the sprite's.
  EXPECT_EQ(target.Pixel(320 + 90, 180), kRed);
  EXPECT_EQ(target.Pixel(320 + 110, 180), kBlue);
  EXPECT_EQ(target.Pixel(320 - 110, 780), kBlue);
  EXPECT_EQ(target.Pixel(320 - 90, 780), kRed);
}

TEST_F(RendererTest, FilledSpritesShowOnlyTheirFillAmount) {
  struct Case {
    Sprite::FillDirection direction;
    bool invert;
    // Pixels relative to the centre of a 100 x 100 sprite that must be lit
    // and dark at a fill of one quarter or one half.
    float amount;
    // Offsets are in screen pixels, so y grows downwards here, unlike in the scene.
    int litX, litY, darkX, darkY;
  };
  // A quarter turn clockwise from the top lights the upper right, (25, -25). Two rows share that
  // setting to check the dark quarters on both sides of it; the inverted one runs the other way
  // and lights the upper left.
  const Case cases[] = {
      {Sprite::FillDirection::Horizontal, false, 0.5f, -25, 0, 25, 0},
      {Sprite::FillDirection::Horizontal, true, 0.5f, 25, 0, -25, 0},
      {Sprite::FillDirection::Vertical, false, 0.5f, 0, 25, 0, -25},  // grows from the bottom
      {Sprite::FillDirection::Vertical, true, 0.5f, 0, -25, 0, 25},
      {Sprite::FillDirection::Radial360, false, 0.25f, 25, -25, -25, -25},  // from 12 o'clock
      {Sprite::FillDirection::Radial360, false, 0.25f, 25, -25, 25, 25},
      {Sprite::FillDirection::Radial360, true, 0.25f, -25, -25, 25, -25},
  };
  for (const Case& c : cases) {
    // A separate engine for each case keeps the sprites of earlier cases out of the picture.
    Engine engine;
    GameObject* o = engine.scene().CreateObject("fill");
    auto* s = o->AddComponent<Sprite>();
    s->spriteName = "t_red";
    s->width = s->height = 100;
    s->type = Sprite::Type::Filled;
    s->fillDirection = c.direction;
    s->invertFill = c.invert;
    s->fillAmount = c.amount;
    SoftwareTarget t(640, 960);
    Renderer(t.renderer()).DrawScene(engine.scene());
    const int dir = static_cast<int>(c.direction);
    EXPECT_EQ(t.Pixel(320 + c.litX, 480 + c.litY), kRed)
        << "direction " << dir << " invert " << c.invert;
    EXPECT_EQ(t.Pixel(320 + c.darkX, 480 + c.darkY), kBlack)
        << "direction " << dir << " invert " << c.invert;
  }
}

TEST_F(RendererTest, WideOutputsLetterboxTheDesignArea) {
  AddSprite("t_blue", 0, 0, 2000, 2000);  // a backdrop larger than anything
  // In the 640 x 960 design area this sprite covers 0..19 from the top left corner. On the 1280
  // wide output the area starts at column 320, so column 325 must be red.
  AddSprite("t_red", -310, 470, 20, 20)->gameObject()->SetDepth(1);
  auto t = Draw(1280, 960);
  EXPECT_EQ(t->Pixel(320 + 5, 5), kRed) << "the design area's top left corner";
  // The backdrop is 2000 wide and would reach over the whole output, so black here shows that
  // drawing is cut to the design area, columns 320..959.
  EXPECT_EQ(t->Pixel(319, 480), kBlack) << "left bar";
  EXPECT_EQ(t->Pixel(960, 480), kBlack) << "right bar";
  EXPECT_EQ(t->Pixel(640, 480), kBlue);

  auto half = Draw(320, 480);  // half the design size: everything half as big
  // At half scale the red corner covers only 0..9, so (2, 2) is inside it and (12, 12) already
  // shows the backdrop.
  EXPECT_EQ(half->Pixel(2, 2), kRed);
  EXPECT_EQ(half->Pixel(12, 12), kBlue);
}

// A camera's view is drawn whole up to 3:4 (a tablet's screen), so the
// scene fills it; only outputs wider than that get bars.
TEST_F(RendererTest, ACameraFillsOutputsUpToThreeByFour) {
  GameObject* cam = engine_.scene().CreateObject("Camera");
  cam->AddComponent<Camera>()->orthographicSize = 480;
  AddSprite("t_blue", 0, 0, 4000, 4000);
  // 768 x 1024 is exactly 3:4, the widest shape without bars, so the outermost columns must be
  // lit. The 2:3 design area used without a camera would leave about 43 columns dark on each side.
  auto tablet = Draw(768, 1024);
  EXPECT_EQ(tablet->Pixel(0, 512), kBlue) << "left edge";
  EXPECT_EQ(tablet->Pixel(767, 512), kBlue) << "right edge";

  auto wide = Draw(1280, 960);  // 4:3: 720 of the 1280 columns are the view
  // The view takes columns 280..999, with a bar of 280 on each side. The probes at 279, 281 and
  // 1001 lie just around those borders.
  EXPECT_EQ(wide->Pixel(640 - 361, 480), kBlack) << "left bar";
  EXPECT_EQ(wide->Pixel(640 - 359, 480), kBlue);
  EXPECT_EQ(wide->Pixel(640 + 361, 480), kBlack) << "right bar";
}

TEST_F(RendererTest, CameraMovesTheView) {
  GameObject* cam = engine_.scene().CreateObject("Camera");
  cam->AddComponent<Camera>();
  cam->SetLocalPosition({100, 0, 0});
  AddSprite("t_red", 100, 0, 20, 20);
  auto t = Draw();
  // With the camera and the sprite both at x = 100 the sprite lands in the centre. Pixel 420 is
  // where it would be if the camera were ignored.
  EXPECT_EQ(t->Pixel(320, 480), kRed);
  EXPECT_EQ(t->Pixel(420, 480), kBlack);
}

TEST_F(RendererTest, LabelsDrawTheirTextInTheirColourAroundTheirPivot) {
  GameObject* o = engine_.scene().CreateObject("label");
  auto* label = o->AddComponent<Label>();
  label->text = "Brimvale";
  label->fontSize = 40;
  label->color = Color(0, 1, 0);
  label->pivot = Pivot::Left;
  auto t = Draw();
  int lit = 0, litLeftOfOrigin = 0, wrongColour = 0;
  // The scan starts 120 columns left of the origin, so text set around its centre would be caught
  // spilling to the left.
  for (int y = 440; y < 520; ++y) {
    for (int x = 200; x < 640; ++x) {
      const std::uint32_t p = t->Pixel(x, y);
      if (p == kBlack) continue;
      ++lit;
      // One column of slack is left before the origin at 320 for a glyph's soft edge.
      if (x < 319) ++litLeftOfOrigin;
      // Smoothed edges are darker greens, so the red and blue bytes are tested for zero instead of
      // comparing with one exact green.
      if (((p >> 16) & 0xff) != 0 || (p & 0xff) != 0) ++wrongColour;
    }
  }
  EXPECT_GT(lit, 300) << "the text is drawn";
  EXPECT_EQ(litLeftOfOrigin, 0) << "a left pivot starts the text at the origin";
  EXPECT_EQ(wrongColour, 0);
  // Nothing strays far from the line.
  EXPECT_EQ(t->Pixel(330, 400), kBlack);
}

TEST_F(RendererTest, LabelEffectsAreDrawnBehindInTheirColour) {
  for (Label::Effect effect : {Label::Effect::Shadow, Label::Effect::Outline}) {
    Engine engine;
    GameObject* o = engine.scene().CreateObject("label");
    auto* label = o->AddComponent<Label>();
    label->text = "I";
    label->fontSize = 60;
    label->effect = effect;
    label->effectColor = Color(1, 0, 0);
    label->effectDistance = {4, 4};
    SoftwareTarget t(640, 960);
    Renderer(t.renderer()).DrawScene(engine.scene());
    int white = 0, red = 0;
    for (int y = 400; y < 560; ++y) {
      for (int x = 280; x < 360; ++x) {
        const std::uint32_t p = t.Pixel(x, y);
        // The label's own colour is left at its default, which has to be white for this count.
        // Blended edge pixels match neither colour and are not counted, so both limits are about
        // solid ink.
        if (p == kWhite) ++white;
        if (p == kRed) ++red;
      }
    }
    EXPECT_GT(white, 50) << static_cast<int>(effect);
    EXPECT_GT(red, 20) << static_cast<int>(effect);
  }
}

// The shadow's distance is in the label's units: a parent scaled 2x moves
// it twice as far, and a positive y moves it down the screen.
TEST_F(RendererTest, ShadowUnderAScaledParentLandsAtTheScaledOffset) {
  struct Case {
    Vec2 distance;
    // The expected shift in screen pixels, y downwards: the distance times the parent's scale of
    // 2, so {-6, -4} gives -12 and -8.
    int dx, dy;
  };
  for (const Case& c : {Case{{10, 0}, 20, 0}, Case{{0, 10}, 0, 20}, Case{{-6, -4}, -12, -8}}) {
    Engine engine;
    GameObject* parent = engine.scene().CreateObject("parent");
    parent->SetLocalScale({2, 2, 1});
    GameObject* o = engine.scene().CreateObject("label", parent);
    auto* label = o->AddComponent<Label>();
    label->text = "I";
    label->fontSize = 30;
    label->effect = Label::Effect::Shadow;
    label->effectColor = Color(1, 0, 0);
    label->effectDistance = c.distance;
    SoftwareTarget t(640, 960);
    Renderer(t.renderer()).DrawScene(engine.scene());
    // Edges of the glyph's and the shadow's pixels; the shadow's edge on the
    // side it sticks out of is compared, the other may lie under the glyph.
    struct Box {
      // The box starts inside out, so the first pixel added sets all four sides, and x1 stays at
      // -1 if none is found. The assertions below rely on that.
      int x0 = 640, y0 = 960, x1 = -1, y1 = -1;
      void Add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    } white, red;
    for (int y = 380; y < 580; ++y) {
      for (int x = 260; x < 380; ++x) {
        const std::uint32_t p = t.Pixel(x, y);
        if (p == kWhite) white.Add(x, y);
        if (p == kRed) red.Add(x, y);
      }
    }
    ASSERT_GE(white.x1, 0);
    ASSERT_GE(red.x1, 0) << c.dx << "," << c.dy;
    // A shadow moved right shows its right edge and one moved left its left edge. For {10, 0} the
    // red right edge must be 20 past the white one.
    EXPECT_EQ(c.dx >= 0 ? red.x1 - white.x1 : red.x0 - white.x0, c.dx) << c.dx << "," << c.dy;
    EXPECT_EQ(c.dy >= 0 ? red.y1 - white.y1 : red.y0 - white.y0, c.dy) << c.dx << "," << c.dy;
  }
}

TEST_F(RendererTest, TextureWidgetShowsItsImageScaledToItsRect) {
  auto image = std::make_shared<Image>();
  image->width = 2;
  image->height = 1;
  image->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
  GameObject* o = engine_.scene().CreateObject("photo");
  o->SetLocalPosition({-100, 0, 0});
  auto* texture = o->AddComponent<Texture>();
  texture->image = image;
  texture->width = 80;
  texture->height = 40;
  auto t = Draw();
  // The image's two pixels are stretched to 40 columns each, 180..219 and 220..259. The probes hit
  // the middle of each half, away from any smoothing at the seam.
  EXPECT_EQ(t->Pixel(220 - 20, 480), kRed);
  EXPECT_EQ(t->Pixel(220 + 20, 480), kBlue);
  EXPECT_EQ(t->Pixel(220 + 45, 480), kBlack);
  texture->image.reset();  // a picture not yet downloaded draws nothing
  // Draw makes a new target each time, so the earlier picture cannot linger and black means
  // nothing was drawn.
  EXPECT_EQ(Draw()->Pixel(220 - 20, 480), kBlack);
}

TEST_F(RendererTest, WhatAnOpaqueSpriteHidesWhollyIsNeitherDrawnNorMade) {
  // Art that notes when it is made; "holed" leaves its first column clear.
  std::set<std::string> made;
  // The number acts as a switch: 0 paints white, anything above 0 paints red. The inner painter
  // copies name and red because both are gone once this call returns, but it refers to made, so
  // drawing must happen within this test.
  auto art = [&made](const std::string& name, double red) {
    ProceduralArt::Register(name, [&made, name, red](cairo_t* cr, int w, int h, std::string_view) {
      made.insert(name);
      const int skip = name == "holed" ? 1 : 0;
      cairo_rectangle(cr, skip, 0, w - skip, h);
      cairo_set_source_rgb(cr, 1, red > 0 ? 0 : 1, red > 0 ? 0 : 1);
      cairo_fill(cr);
    });
  };
  for (const char* name : {"cover", "holed", "sticksOut", "above"}) art(name, 0);
  for (int i = 0; i < 5; ++i) art("under" + std::to_string(i), 1);
  auto sprite = [&](const std::string& name, float x, float y, float w, float h, int depth) {
    Sprite* s = AddSprite(name, x, y, w, h);
    s->gameObject()->SetDepth(depth);
    return s;
  };
  // Each cover over its own column of the screen, with a red sprite beneath.
  struct Case {
    // The function changes a plain opaque cover in one respect, and hides says whether the red
    // sprite beneath may then be skipped.
    const char* what;
    std::function<void(Sprite*)> cover;
    bool hides;
  };
  const Case cases[] = {
      {"opaque", [](Sprite*) {}, true},
      {"translucent", [](Sprite* s) { s->color = Color(1, 1, 1, 0.9f); }, false},
      {"with a clear column", [](Sprite* s) { s->spriteName = "holed"; }, false},
      {"turned",
       [](Sprite* s) {
         // Half a degree still covers the small sprite beneath in full, yet a turned cover is not
         // expected to count as hiding anything.
         s->gameObject()->SetLocalEulerAngles({0, 0, 0.5f});
       },
       false},
      {"filled in part",
       [](Sprite* s) {
         s->type = Sprite::Type::Filled;
         s->fillAmount = 0.99f;
       },
       false},
  };
  // Covers are 120 wide in steps of 126, centred on -252, -126, 0, 126 and 252. They neither
  // overlap nor leave the screen, so each sprite beneath answers to its own cover only.
  constexpr float kColumn = 126;
  for (int i = 0; i < 5; ++i) {
    const float x = -252 + kColumn * i;
    cases[i].cover(sprite("cover", x, 0, 120, 900, 10));
    sprite("under" + std::to_string(i), x, 0, 60, 60, 5);
  }
  // A label whose clip panel lies within the opaque cover.
  GameObject* panel = engine_.scene().CreateObject("panel");
  panel->SetLocalPosition({-252, -200, 0});
  // The window spans x from -302 to -202 and y from -250 to -150, wholly within the first cover,
  // which spans -312 to -192 and -450 to 450. However long the text, what could show of it is
  // hidden.
  panel->AddComponent<ClipPanel>()->clipRange = {0, 0, 100, 100};
  GameObject* label = engine_.scene().CreateObject("label", panel);
  label->SetDepth(5);
  label->AddComponent<Label>()->text = "Hidden";
  label->GetComponent<Label>()->fontSize = 20;
  // Partly beyond the opaque cover; and one above it.
  sprite("sticksOut", -252, -450, 40, 40, 5);
  sprite("above", -252, 350, 40, 40, 11);

  SoftwareTarget target(640, 960);
  Renderer renderer(target.renderer());
  renderer.DrawScene(engine_.scene());
  SDL_RenderFlush(target.renderer());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(made.contains("under" + std::to_string(i)), !cases[i].hides);
  }
  // This is the only label in the scene, so zero bytes means no text pixels were made at all.
  EXPECT_EQ(renderer.text().Bytes(), 0u) << "the hidden label's text";
  EXPECT_TRUE(made.contains("sticksOut"));
  EXPECT_EQ(target.Pixel(320 - 252, 480 + 465), kWhite);
  EXPECT_TRUE(made.contains("above"));
  // What the covers let through still shows.
  EXPECT_EQ(target.Pixel(320 - 252, 480), kWhite);
  // The second cover has an alpha of 0.9, so the red beneath pulls green and blue down to about
  // 230.
  EXPECT_NE(target.Pixel(320 - 126, 480), kWhite);
}

TEST_F(RendererTest, TheSamePictureComesOutOnEveryDraw) {
  AddSprite("unregistered_panel", 0, 0, 300, 120);
  GameObject* o = engine_.scene().CreateObject("label");
  o->AddComponent<Label>()->text = "Same";
  o->GetComponent<Label>()->fontSize = 30;
  // Each draw has its own target and renderer, so nothing cached carries over. The sprite's art
  // name has no painter registered, which puts whatever is drawn in its place under the same
  // demand to repeat exactly.
  auto a = Draw(), b = Draw();
  const std::size_t bytes = static_cast<std::size_t>(a->surface()->pitch) * a->height();
  EXPECT_EQ(0, std::memcmp(a->surface()->pixels, b->surface()->pixels, bytes));
}

}  // namespace
