#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "app/StartScene.h"
#include "pieces/BoardArt.h"
#include "pieces/PieceBurst.h"
#include "platform/sdl/ProceduralArt.h"

namespace {

using platform::Pixmap;
using platform::ProceduralArt;

// The size a piece shows at on a small window.
constexpr int kSize = 40;

int Alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
double Luma(std::uint32_t p) {
  return 0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff);
}

// Pixels covered by one drawing and not by the other.
int ShapeDifference(const Pixmap& a, const Pixmap& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    n += (Alpha(a.pixels[i]) > 128) != (Alpha(b.pixels[i]) > 128);
  return n;
}

// Mean colour distance over the pixels both cover.
double ColourDistance(const Pixmap& a, const Pixmap& b) {
  double sum = 0;
  int n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (Alpha(a.pixels[i]) < 200 || Alpha(b.pixels[i]) < 200) continue;
    double d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const double ca = (a.pixels[i] >> shift) & 0xff, cb = (b.pixels[i] >> shift) & 0xff;
      d += (ca - cb) * (ca - cb);
    }
    sum += std::sqrt(d);
    ++n;
  }
  return n > 0 ? sum / n : 0;
}

Pixmap Piece(int kind) {
  return ProceduralArt::Render("Fruit" + std::to_string(kind) + "Off", kSize, kSize);
}

TEST(PieceArtTest, EveryKindHasItsOwnShapeAndColourAtFortyPixels) {
  BoardArt::Register();
  for (int a = 1; a <= 7; ++a) {
    for (int b = a + 1; b <= 7; ++b) {
      const Pixmap pa = Piece(a), pb = Piece(b);
      // Told apart by the outline alone, and again by the colour alone.
      EXPECT_GT(ShapeDifference(pa, pb), kSize * kSize / 20) << a << " and " << b;
      EXPECT_GT(ColourDistance(pa, pb), 60.0) << a << " and " << b;
    }
  }
}

TEST(PieceArtTest, PiecesAreFacetedNotFlat) {
  BoardArt::Register();
  // A lit cut shows many tones: the spread of brightness over the body.
  for (int kind = 1; kind <= 7; ++kind) {
    const Pixmap p = ProceduralArt::Render("Fruit" + std::to_string(kind) + "Off", 64, 64);
    double lo = 255, hi = 0;
    for (std::uint32_t px : p.pixels) {
      if (Alpha(px) < 250) continue;
      lo = std::min(lo, Luma(px));
      hi = std::max(hi, Luma(px));
    }
    EXPECT_GT(hi - lo, 120.0) << "kind " << kind;
  }
}

TEST(PieceArtTest, EveryPieceStandsOutOnAGoldenCell) {
  BoardArt::Register();
  const Pixmap gold = ProceduralArt::Render("cubeBackground1", kSize, kSize);
  for (int kind = 1; kind <= 7; ++kind) {
    const Pixmap p = Piece(kind);
    // Over the piece's own pixels, how far it sits from the cell beneath.
    double sum = 0;
    int n = 0;
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
      if (Alpha(p.pixels[i]) < 200) continue;
      sum += std::fabs(Luma(p.pixels[i]) - Luma(gold.pixels[i]));
      ++n;
    }
    ASSERT_GT(n, 0);
    // The rim alone would not do it: a clear part of the body differs.
    EXPECT_GT(sum / n, 40.0) << "kind " << kind;
  }
}

TEST(PieceArtTest, TitleAndWindowGemsAreTheBoardsPieces) {
  BoardArt::Register();
  StartScene::RegisterArt();
  for (int i = 0; i < 5; ++i) {
    const Pixmap gem = ProceduralArt::Render("start_gem_" + std::to_string(i), kSize, kSize);
    // The nearest board piece, by shape and colour, is kind i + 1.
    int best = 0;
    double bestScore = 1e18;
    for (int kind = 1; kind <= 7; ++kind) {
      const Pixmap p = Piece(kind);
      const double score = ShapeDifference(gem, p) + 4.0 * ColourDistance(gem, p);
      if (score < bestScore) bestScore = score, best = kind;
    }
    EXPECT_EQ(best, i + 1) << "start_gem_" << i;
  }
}

// The hue (radians) of a drawing: its pixels' hues averaged as directions,
// weighted by how coloured each pixel is.
double Hue(const Pixmap& p) {
  double x = 0, y = 0;
  for (std::uint32_t px : p.pixels) {
    if (Alpha(px) < 100) continue;
    const double r = ((px >> 16) & 0xff) / 255.0, g = ((px >> 8) & 0xff) / 255.0,
                 b = (px & 0xff) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), c = hi - lo;
    if (c < 0.15) continue;
    double h = 0;
    if (hi == r)
      h = std::fmod((g - b) / c + 6, 6.0);
    else if (hi == g)
      h = (b - r) / c + 2;
    else
      h = (r - g) / c + 4;
    const double angle = h * std::numbers::pi / 3;
    x += c * std::cos(angle), y += c * std::sin(angle);
  }
  return std::atan2(y, x);
}

double AngleBetween(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 2 * std::numbers::pi - d);
}

TEST(PieceArtTest, ShardsTakeTheirPiecesColour) {
  BoardArt::Register();
  // The shards of a kind are nearer in hue to that kind than to any other.
  for (int kind = 1; kind <= 7; ++kind) {
    const double shard = Hue(ProceduralArt::Render(PieceBurst::ShardSprite(kind), kSize, kSize));
    int best = 0;
    double bestDistance = 1e18;
    for (int other = 1; other <= 7; ++other) {
      const double d = AngleBetween(shard, Hue(Piece(other)));
      if (d < bestDistance) bestDistance = d, best = other;
    }
    EXPECT_EQ(best, kind) << PieceBurst::ShardSprite(kind);
  }
}

}  // namespace
