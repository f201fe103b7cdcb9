#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/BotBoard.h"
#include "platform/services/Random.h"

namespace {

// A board from a picture, top row first: a digit is a piece of that kind,
// '#' a wall, '.' an empty cell. '*' in `targets` marks a cell the stage
// wants cleared (worth 8 more), 'h' one whose obstacle a line beside it hits.
BotBoard Make(const std::vector<std::string>& rows, const std::vector<std::string>& targets = {}) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  BotBoard b(h, w, 0, 9);
  for (int r = 0; r < h; ++r)
    for (int y = 0; y < w; ++y) {
      const int x = h - 1 - r;
      const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(y)];
      BotBoard::Cell& c = b.At(x, y);
      c.type = ch >= '1' && ch <= '9' ? ch - '0' : -1;
      c.falls = c.swappable = c.type >= 0;
      c.blocker = ch == '#';
      c.clearGain = 1;
      const char t =
          targets.empty() ? ' ' : targets[static_cast<std::size_t>(r)][static_cast<std::size_t>(y)];
      if (t == '*') c.clearGain += 8, c.targetGain = 8;
      if (t == 'h') c.hitGain = 5;
    }
  return b;
}

// Swapping the bottom row's third and fourth pieces lines up three 1s;
// the columns fall and three 3s meet in the bottom row.
const std::vector<std::string> kCascade = {
    "45654",
    "23346",
    "11315",
};

TEST(BotBoard, SwapsPlayOutTheirCascades) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> targets;
    int settles;
    BotBoard::Result want;
  } cases[] = {
      {"first lines only", kCascade, {}, 1, {3, 0, 0}},
      {"the cascade counts", kCascade, {}, 2, {6, 0, 1}},
      {"a target reached only by the cascade",
       kCascade,
       {"     ", "     ", "   * "},
       2,
       {14, 8, 1}},
      {"a wall holds its column up: no cascade", {"45654", "2#346", "11315"}, {}, 2, {3, 0, 0}},
      {"a line beside an obstacle hits it", kCascade, {"     ", "  h  ", "     "}, 1, {8, 5, 0}},
      {"no line, no change", {"45654", "23346", "11325"}, {}, 2, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    BotBoard b = Make(c.rows, c.targets);
    const BotBoard::Result r = b.Swap(0, 2, 0, 3, c.settles);
    EXPECT_EQ(r.gain, c.want.gain) << c.what;
    EXPECT_EQ(r.targetGain, c.want.targetGain) << c.what;
    EXPECT_EQ(r.cascades, c.want.cascades) << c.what;
  }
}

TEST(BotBoard, ASwapWithoutALineLeavesTheBoardAsItWas) {
  BotBoard b = Make({"45654", "23346", "11325"});
  b.Swap(0, 2, 0, 3);
  const BotBoard fresh = Make({"45654", "23346", "11325"});
  for (int x = 0; x < b.rows(); ++x)
    for (int y = 0; y < b.cols(); ++y)
      EXPECT_EQ(b.At(x, y).type, fresh.At(x, y).type) << x << "," << y;
}

// The quick reading of a swap's first lines agrees with playing it out,
// for every neighbouring pair of a board of four kinds with targets and
// obstacles strewn over it.
// The bot plays every candidate swap out on one scratch board, set back
// from the still board before each: what was cleared, fallen or swapped
// before must not show through, whatever size the scratch board had.
TEST(BotBoard, AnAssignedBoardPlaysLikeAFreshOne) {
  const BotBoard still = Make(kCascade, {"     ", "  h  ", "   * "});
  const std::vector<BotBoard> scratches = {
      Make(kCascade),                                          // played the same swap before
      Make({"111111", "222222", "333333", "444444"}),          // bigger, full of lines
      Make({"12", "21"}),                                      // smaller
  };
  for (std::size_t i = 0; i < scratches.size(); ++i) {
    BotBoard scratch = scratches[i];
    scratch.Swap(0, 0, 0, 1);
    scratch.Assign(still);
    ASSERT_EQ(scratch.rows(), still.rows()) << i;
    ASSERT_EQ(scratch.cols(), still.cols()) << i;
    BotBoard fresh = still;
    const BotBoard::Result want = fresh.Swap(0, 2, 0, 3, 2);
    const BotBoard::Result got = scratch.Swap(0, 2, 0, 3, 2);
    EXPECT_EQ(got.gain, want.gain) << i;
    EXPECT_EQ(got.targetGain, want.targetGain) << i;
    EXPECT_EQ(got.cascades, want.cascades) << i;
    for (int x = 0; x < still.rows(); ++x)
      for (int y = 0; y < still.cols(); ++y)
        EXPECT_EQ(scratch.At(x, y).type, fresh.At(x, y).type) << i << ": " << x << "," << y;
  }
}

TEST(BotBoard, FirstTargetGainAgreesWithThePlayedSwap) {
  platform::Random rng(11);
  for (int board = 0; board < 20; ++board) {
    BotBoard b(9, 8, 0, 9);
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 8; ++y) {
        BotBoard::Cell& c = b.At(x, y);
        // No line on the board before the swap.
        do {
          c.type = rng.Range(1, 5);
        } while ((x >= 2 && b.At(x - 1, y).type == c.type && b.At(x - 2, y).type == c.type) ||
                 (y >= 2 && b.At(x, y - 1).type == c.type && b.At(x, y - 2).type == c.type));
        c.falls = c.swappable = true;
        c.blocker = false;
        c.targetGain = rng.Range(0, 3) == 0 ? 8 : 0;
        c.clearGain = 1 + c.targetGain;
        c.hitGain = rng.Range(0, 4) == 0 ? 3 : 0;
      }
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 8; ++y)
        for (const auto& [tx, ty] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
          if (tx >= 9 || ty >= 8) continue;
          BotBoard copy = b;
          EXPECT_EQ(b.FirstTargetGain(x, y, tx, ty), copy.Swap(x, y, tx, ty, 1).targetGain)
              << "board " << board << " swap " << x << "," << y << " with " << tx << "," << ty;
        }
  }
}

// On a board with no line of its own, looking for the first lines at the
// swapped cells alone plays every swap out as the whole-board search does,
// walls, holes and the edges of the live window included.
TEST(BotBoard, AStillBoardsSwapsEndAsTheWholeSearchEnds) {
  platform::Random rng(23);
  for (int board = 0; board < 40; ++board) {
    const int rows = 12, cols = 8, start = board % 3, window = 9;
    BotBoard b(rows, cols, start, window);
    for (int x = 0; x < rows; ++x)
      for (int y = 0; y < cols; ++y) {
        BotBoard::Cell& c = b.At(x, y);
        const int roll = rng.Range(0, 20);
        c.blocker = roll == 0;
        c.type = roll <= 1 ? -1 : rng.Range(1, 5);
        c.falls = c.swappable = c.type >= 0;
        c.clearGain = 1;
        c.hitGain = rng.Range(0, 4) == 0 ? 3 : 0;
      }
    // Break up the lines the dice made, so the board is still.
    for (int guard = 0; b.HasLines() && guard < 1000; ++guard) {
      const int x = rng.Range(0, rows), y = rng.Range(0, cols);
      if (b.At(x, y).type >= 0) b.At(x, y).type = rng.Range(1, 5);
    }
    if (b.HasLines()) continue;
    for (int x = 0; x < rows; ++x)
      for (int y = 0; y < cols; ++y)
        for (const auto& [tx, ty] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
          if (tx >= rows || ty >= cols) continue;
          BotBoard whole = b, through = b;
          const BotBoard::Result want = whole.Swap(x, y, tx, ty, 2);
          const BotBoard::Result got = through.Swap(x, y, tx, ty, 2, true);
          ASSERT_EQ(got.gain, want.gain)
              << board << ": " << x << "," << y << "-" << tx << "," << ty;
          ASSERT_EQ(got.targetGain, want.targetGain) << board;
          ASSERT_EQ(got.cascades, want.cascades) << board;
          for (int cx = 0; cx < rows; ++cx)
            for (int cy = 0; cy < cols; ++cy)
              ASSERT_EQ(through.At(cx, cy).type, whole.At(cx, cy).type) << board;
        }
  }
}

// Stage 1's last golden cell needs a move that sets it up; the greedy bot
// of one move lost it on this seed, time after time.
TEST(BotLookAhead, WinsStageOneWhoseLastCellNeedsASetUp) {
  const AutoPlayer::Outcome out = AutoPlayer::Play(1, 1);
  EXPECT_TRUE(out.won) << out.Line();
  EXPECT_GT(out.secondsLeft, 0) << out.Line();
}

}  // namespace
