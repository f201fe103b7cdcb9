/*
 * Measures labels and sprites through MakePixelPerfect and checks the sizes against expected
 * ranges and against text drawn by a real Renderer. The fixture installs the measuring hooks
 * before each test and empties them afterwards, together with the art registry, because they are
 * static state that one test would otherwise leave to the next. A label's width is both input and
 * result: a positive one limits the line length, and the measured width then replaces it.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

using namespace platform;

namespace {

class WidgetMeasuresTest : public ::testing::Test {
 protected:
  void SetUp() override { WidgetMeasures::Install(); }
  void TearDown() override {
    Label::SetTextMeasure({});
    Sprite::SetSizeProvider({});
    ProceduralArt::ClearRegistry();
  }
  Engine engine_;
};

TEST_F(WidgetMeasuresTest, LabelSizeScalesWithFontSizeAndWrapsToWidth) {
  Label label;
  label.text = "Brimvale";
  label.fontSize = 40;
  label.MakePixelPerfect();
  EXPECT_GT(label.width, 120);
  EXPECT_LT(label.width, 260);
  EXPECT_NEAR(label.height, 47, 8);

  Label twice = label;
  // The copy carries the width measured at size 40, which would act as a wrap limit on text twice
  // as large.
  twice.width = 0;
  twice.fontSize = 80;
  twice.MakePixelPerfect();
  // The tolerance is 3% of the single width: a label 200 wide must come out between 394 and 406.
  EXPECT_NEAR(twice.width, 2 * label.width, 0.03 * label.width);

  Label wrapped;
  wrapped.text = "three short words";
  wrapped.fontSize = 30;
  wrapped.width = 120;
  wrapped.MakePixelPerfect();
  EXPECT_LE(wrapped.width, 120);
  EXPECT_GT(wrapped.height, 2 * 30);

  Label empty;
  empty.MakePixelPerfect();
  EXPECT_EQ(empty.width, 0);
}

TEST_F(WidgetMeasuresTest, MeasuredSizeMatchesTheTextTheRendererDraws) {
  Label label;
  label.text = "Play again";
  label.fontSize = 36;
  const Vec2 measured = WidgetMeasures::MeasureLabel(label);
  SoftwareTarget target(64, 64);
  Renderer renderer(target.renderer());
  TextStyle style;
  style.pixelSize = 36;
  const TextCache::Text drawn = renderer.text().Get(label.text, style);
  ASSERT_NE(drawn.glyphs, nullptr);
  EXPECT_NEAR(measured.x, drawn.width, 3);
  EXPECT_NEAR(measured.y, drawn.height, 3);
}

TEST_F(WidgetMeasuresTest, SpriteTakesItsArtsNaturalSizeOrKeepsItsOwn) {
  ProceduralArt::SetNaturalSize("gem_red", 68, 72);
  Sprite gem;
  gem.spriteName = "gem_red";
  gem.MakePixelPerfect();
  EXPECT_EQ(gem.width, 68);
  EXPECT_EQ(gem.height, 72);
  Sprite other;
  other.spriteName = "unknown";
  other.width = 5;
  other.MakePixelPerfect();
  EXPECT_EQ(other.width, 5);
}

}  // namespace
