/*
 * Registers simple drawings by name or prefix, renders them into pixel arrays and reads single
 * pixels back as 0xAARRGGBB to see which drawing ran and how its colour came out. The registry is
 * static, so the fixture empties it after each test. Names without a drawing get a fallback panel,
 * which the later tests examine.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;

namespace {

// Fills the whole area with one colour, so a test can tell which drawing ran.
ProceduralArt::DrawFn Flat(double r, double g, double b, double a = 1.0) {
  // Captured by value, since the drawing runs after this function has returned.
  return [=](cairo_t* cr, int w, int h, std::string_view) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_fill(cr);
  };
}

class ProceduralArtTest : public ::testing::Test {
 protected:
  void TearDown() override { ProceduralArt::ClearRegistry(); }
};

TEST_F(ProceduralArtTest, ExactNamesWinOverPrefixesAndTheLongestPrefixWins) {
  ProceduralArt::Register("gem_red", Flat(1, 0, 0));
  ProceduralArt::RegisterPrefix("gem_", Flat(0, 1, 0));
  ProceduralArt::RegisterPrefix("gem_b", Flat(0, 0, 1));
  struct Case {
    const char* name;
    std::uint32_t pixel;
  };
  // "gem_blue" fits both prefixes and takes the longer, "gem_b". "gem_red2" is no exact match, so
  // it falls back to "gem_", which also matches with nothing after it.
  const Case cases[] = {
      {"gem_red", 0xFFFF0000}, {"gem_green", 0xFF00FF00}, {"gem_blue", 0xFF0000FF},
      {"gem_", 0xFF00FF00},    {"gem_red2", 0xFF00FF00},
  };
  for (const Case& c : cases) {
    auto pix = ProceduralArt::Render(c.name, 8, 8);
    ASSERT_EQ(pix.pixels.size(), 64u);
    EXPECT_EQ(pix.At(4, 4), c.pixel) << c.name;
  }
  EXPECT_FALSE(ProceduralArt::IsRegistered("gem"));
  EXPECT_TRUE(ProceduralArt::IsRegistered("gem_anything"));
}

TEST_F(ProceduralArtTest, TranslucentArtComesOutUnpremultiplied) {
  // Cairo holds colour multiplied by alpha, so green is stored near 64 and must come back as 64 *
  // 255 / 128, about 128. The division magnifies rounding, hence green's wider tolerance.
  ProceduralArt::Register("veil", Flat(1.0, 0.5, 0.0, 0.5));
  auto pix = ProceduralArt::Render("veil", 4, 4);
  const std::uint32_t p = pix.At(1, 1);
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 255, 1);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 128, 2);
  EXPECT_EQ(p & 0xff, 0u);
}

TEST_F(ProceduralArtTest, UnknownNamesGetAStablePanelColouredByName) {
  auto a = ProceduralArt::Render("btn_play", 64, 40);
  auto again = ProceduralArt::Render("btn_play", 64, 40);
  auto b = ProceduralArt::Render("btn_quit", 64, 40);
  EXPECT_EQ(a.pixels, again.pixels);
  EXPECT_NE(a.At(32, 30), b.At(32, 30));
  EXPECT_EQ(a.At(32, 30) >> 24, 0xFFu) << "the panel is opaque inside";
  EXPECT_EQ(a.At(0, 0) >> 24, 0u) << "its corners are rounded away";
}

TEST_F(ProceduralArtTest, ArtIsDrawnAtTheAskedSizeAndEmptySizesGiveNothing) {
  auto big = ProceduralArt::Render("panel", 300, 20);
  EXPECT_EQ(big.width, 300);
  EXPECT_EQ(big.height, 20);
  // A wide panel keeps small round corners rather than stretched ones.
  EXPECT_EQ(big.At(150, 10) >> 24, 0xFFu);
  EXPECT_EQ(big.At(8, 10) >> 24, 0xFFu);
  // A zero or negative side yields an empty pixel array, so there is nothing for At to read.
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-3, 5}}) {
    EXPECT_TRUE(ProceduralArt::Render("panel", w, h).pixels.empty()) << w << "x" << h;
  }
}

}  // namespace
