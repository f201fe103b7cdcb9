// Which sprites and texts the caches keep when sizes pass by: a word or a
// sprite kept on show (drawn once into the renderer's kept layer, then only
// when that layer is mended) must outlast the sizes an animation passes
// through, and those passing sizes must not pile up.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/Atlas.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/TextCache.h"

using namespace platform;

namespace {

// --- Texts ---

struct TextCase {
  const char* what;
  std::vector<int> wordDrawnAt;  // frames the word is drawn in before the churn
  int framesEachPasser;          // consecutive frames each number is drawn in
  bool wordDrawnDuringChurn;
  bool wordKept;
};

class TextEviction : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextEviction, WhatStaysCachedWhileNumbersPassBy) {
  const TextCase& c = GetParam();
  SoftwareTarget target(64, 64);
  TextCache text(target.renderer());
  ASSERT_TRUE(text.Ready()) << "DejaVu Sans is needed: " << TextCache::RegularFontPath();
  TextStyle word;
  word.pixelSize = 16;
  word.bold = true;
  TextStyle number;
  number.pixelSize = 34;
  number.bold = true;
  number.outline = 2;

  const int before = c.wordDrawnAt.empty() ? 0 : c.wordDrawnAt.back() + 1;
  for (int frame = 0; frame < before; ++frame) {
    text.BeginFrame();
    for (int at : c.wordDrawnAt) {
      if (at == frame) {
        ASSERT_NE(text.Get("TIME", word).glyphs, nullptr);
      }
    }
  }
  // A score counting up: each number is new, and a few of them fill the
  // budget.
  constexpr int kChurnFrames = 60;
  for (int frame = 0; frame < kChurnFrames; ++frame) {
    text.BeginFrame();
    if (c.wordDrawnDuringChurn) {
      ASSERT_NE(text.Get("TIME", word).glyphs, nullptr);
    }
    const std::string shown = std::to_string(10000 + frame / c.framesEachPasser * 7);
    ASSERT_NE(text.Get(shown, number).glyphs, nullptr);
  }
  text.BeginFrame();
  text.BeginFrame();
  EXPECT_LE(text.Bytes(), TextCache::kBudgetBytes);

  const std::size_t made = text.Made();
  ASSERT_NE(text.Get("TIME", word).glyphs, nullptr);
  EXPECT_EQ(text.Made() == made, c.wordKept) << (c.wordKept ? "made again" : "still kept");
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TextEviction,
    ::testing::Values(
        TextCase{"WordDrawnTwiceOutlastsNumbersDrawnOnce", {0, 5}, 1, false, true},
        TextCase{"WordDrawnOnceGoesBeforeNewerNumbersDrawnOnce", {0}, 1, false, false},
        TextCase{"WordDrawnOftenOutlastsNumbersDrawnTwice",
                 {0, 3, 6, 9, 12, 15, 18, 21},
                 2,
                 false,
                 true},
        TextCase{"WordDrawnTwiceGoesBeforeNewerNumbersDrawnTwice", {0, 5}, 2, false, false},
        TextCase{"WordDrawnEveryFrameStays", {0}, 1, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

// --- Sprites ---

using Draw = std::pair<std::string, int>;       // a name at a square side
using Script = std::vector<std::vector<Draw>>;  // what each frame draws

// name drawn at each side from `from` to `to` by `step`, each in `frames`
// consecutive frames.
Script Grow(const std::string& name, int from, int to, int step, int frames = 1) {
  Script s;
  for (int side = from; side <= to; side += step)
    for (int f = 0; f < frames; ++f) s.push_back({{name, side}});
  return s;
}

Script Then(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Frames that draw nothing (the sprites stay on show in the kept layer).
Script Quiet(int frames) { return Script(static_cast<std::size_t>(frames)); }

struct SpriteCase {
  const char* what;
  Script frames;
  std::vector<Draw> kept;  // asked for after the script, drawn no more
  std::vector<Draw> gone;  // asked for after the script, drawn again
};

class SpriteEviction : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(SpriteEviction, WhatStaysCachedWhileSizesPassBy) {
  const SpriteCase& c = GetParam();
  std::map<Draw, int> drawn;
  for (const char* name : {"e_star", "e_coin", "e_board", "e_piece"}) {
    ProceduralArt::Register(name, [&drawn, name](cairo_t* cr, int w, int h, std::string_view) {
      ++drawn[{name, w}];
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_set_source_rgba(cr, 0.9, 0.7, 0.1, 0.5);
      cairo_fill(cr);
    });
  }
  {
    SoftwareTarget target(64, 64);
    Atlas atlas(target.renderer());
    for (const std::vector<Draw>& frame : c.frames) {
      atlas.BeginFrame();
      for (const Draw& d : frame) ASSERT_NE(atlas.Get(d.first, d.second, d.second), nullptr);
    }
    atlas.BeginFrame();
    atlas.BeginFrame();
    auto again = [&](const Draw& d) {
      const int was = drawn[d];
      EXPECT_NE(atlas.Get(d.first, d.second, d.second), nullptr);
      return drawn[d] > was;
    };
    for (const Draw& d : c.kept) EXPECT_FALSE(again(d)) << d.first << " " << d.second << " kept";
    for (const Draw& d : c.gone) EXPECT_TRUE(again(d)) << d.first << " " << d.second << " gone";
  }
  ProceduralArt::ClearRegistry();
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, SpriteEviction,
    ::testing::Values(
        // A star grows once: its in-between sizes go though the budget has
        // room, its last size stays on show.
        SpriteCase{"SizesGrownThroughOnceGo",
                   Grow("e_star", 20, 80, 2),
                   {{"e_star", 80}},
                   {{"e_star", 20}, {"e_star", 50}, {"e_star", 78}}},
        // A coin flies again through the same sizes: drawn again once, then
        // kept for the flights after.
        SpriteCase{"SizesSeenAgainAreKept",
                   Then(Then(Grow("e_coin", 10, 40, 3), Quiet(3)),
                        Then(Grow("e_coin", 10, 40, 3), Quiet(3))),
                   {{"e_coin", 10}, {"e_coin", 25}, {"e_coin", 40}},
                   {}},
        // Sizes held for a few frames each (a slow tween) are kept within
        // the budget.
        SpriteCase{"SizesHeldForSeveralFramesAreKeptWithinTheBudget",
                   Grow("e_star", 30, 60, 10, 3),
                   {{"e_star", 30}, {"e_star", 40}, {"e_star", 60}},
                   {}},
        // A star drawn once and left on show, then grown long after: the
        // old size goes once another has come after it.
        SpriteCase{"AnOldSizeGoesWhenTheSpriteMovesOnLongAfter",
                   Then(Then({{{"e_star", 30}}}, Quiet(6)), {{{"e_star", 40}}}),
                   {{"e_star", 40}},
                   {{"e_star", 30}}},
        // A coin's size left behind goes when a size it has had before
        // comes back from the cache.
        SpriteCase{"ASizeLeftBehindGoesWhenAnEarlierOneComesBack",
                   Then(Then({{{"e_coin", 40}}, {{"e_coin", 40}}, {{"e_coin", 30}}}, Quiet(4)),
                        {{{"e_coin", 40}}}),
                   {{"e_coin", 40}},
                   {{"e_coin", 30}}},
        // The board, drawn once at its one size, stays on show while a
        // star grows over it.
        SpriteCase{"ASpriteAtItsOneSizeStays",
                   Then({{{"e_board", 300}}}, Grow("e_star", 20, 120, 5)),
                   {{"e_board", 300}, {"e_star", 120}},
                   {{"e_star", 60}}},
        // A piece kept on show at one size while another of its kind pulses
        // at others: drawn again once, then kept through the next pulse.
        SpriteCase{"ASizeLeftBehindThatComesBackIsKept",
                   Then(Then({{{"e_piece", 40}}}, Grow("e_piece", 42, 50, 2)),
                        Then({{{"e_piece", 40}}}, Grow("e_piece", 42, 50, 2))),
                   {{"e_piece", 40}},
                   {}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
