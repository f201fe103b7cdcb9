#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/BotBoard.h"
#include "platform/services/Random.h"

namespace {

// A board from a picture, top row first: a digit is a piece of that kind,
// '#' a wall, '.' an empty cell. '*' in `targets` marks a cell the stage
// wants cleared (worth 8 more), 'h' one whose obstacle a line beside it hits.
// `windowStart`: the live window's lowest row.
BotBoard Make(const std::vector<std::string>& rows, const std::vector<std::string>& targets = {},
              int windowStart = 0) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  BotBoard b(h, w, windowStart, 9);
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
      Make(kCascade),                                  // played the same swap before
      Make({"111111", "222222", "333333", "444444"}),  // bigger, full of lines
      Make({"12", "21"}),                              // smaller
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

// The bot builds each still board on the one it built before: a reset
// board is a new one, whatever was played on it and whatever its size.
TEST(BotBoard, AResetBoardIsANewOne) {
  for (const std::vector<std::string>& before :
       {std::vector<std::string>{"111111", "222222", "333333", "444444"},
        std::vector<std::string>{"12", "21"}}) {
    BotBoard b = Make(before, {});
    b.Swap(0, 0, 0, 1);
    b.Reset(3, 5, 0, 9);
    ASSERT_EQ(b.rows(), 3);
    ASSERT_EQ(b.cols(), 5);
    const BotBoard::Cell blank;
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 5; ++y) {
        const BotBoard::Cell& c = std::as_const(b).At(x, y);
        EXPECT_EQ(c.type, blank.type);
        EXPECT_EQ(c.falls, blank.falls);
        EXPECT_EQ(c.blocker, blank.blocker);
        EXPECT_EQ(c.clearGain, blank.clearGain);
        EXPECT_EQ(c.hitGain, blank.hitGain);
      }
    // Filled as a new board is, it plays as one.
    const BotBoard fresh = Make(kCascade, {"     ", "  h  ", "   * "});
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 5; ++y) b.At(x, y) = fresh.At(x, y);
    BotBoard copy = fresh;
    const BotBoard::Result want = copy.Swap(0, 2, 0, 3, 2);
    const BotBoard::Result got = b.Swap(0, 2, 0, 3, 2);
    EXPECT_EQ(got.gain, want.gain);
    EXPECT_EQ(got.targetGain, want.targetGain);
    EXPECT_EQ(got.cascades, want.cascades);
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

// The model's rules written the plain way: every round looks for lines over
// the whole live window, and every column falls.
struct Plain {
  int rows, cols, start, window;
  std::vector<BotBoard::Cell> cells;

  Plain(const BotBoard& b, int windowStart, int windowRows)
      : rows(b.rows()), cols(b.cols()), start(windowStart), window(windowRows) {
    for (int x = 0; x < rows; ++x)
      for (int y = 0; y < cols; ++y) cells.push_back(b.At(x, y));
  }
  BotBoard::Cell& At(int x, int y) { return cells[static_cast<std::size_t>(x * cols + y)]; }

  BotBoard::Result Swap(int x, int y, int tx, int ty, int settles) {
    BotBoard::Result r;
    std::swap(At(x, y).type, At(tx, ty).type);
    const int top = std::min(start + window, rows);
    for (int round = 0; round < settles; ++round) {
      std::vector<char> marked(cells.size(), 0), hit(cells.size(), 0);
      auto run = [&](int cx, int cy, int dx, int dy) {
        const int t = At(cx, cy).type;
        int n = 0;
        for (int nx = cx, ny = cy;
             nx >= start && nx < top && ny >= 0 && ny < cols && t >= 0 && At(nx, ny).type == t;
             nx += dx, ny += dy)
          ++n;
        return n;
      };
      for (int cx = start; cx < top; ++cx)
        for (int cy = 0; cy < cols; ++cy) {
          if (run(cx, cy, -1, 0) + run(cx, cy, 1, 0) - 1 >= 3 ||
              run(cx, cy, 0, -1) + run(cx, cy, 0, 1) - 1 >= 3)
            marked[static_cast<std::size_t>(cx * cols + cy)] = 1;
        }
      int count = 0;
      for (std::size_t i = 0; i < cells.size(); ++i) count += marked[i];
      if (count == 0) break;
      for (int cx = 0; cx < rows; ++cx)
        for (int cy = 0; cy < cols; ++cy) {
          if (!marked[static_cast<std::size_t>(cx * cols + cy)]) continue;
          for (const auto& [nx, ny] : {std::pair{cx + 1, cy}, std::pair{cx - 1, cy},
                                       std::pair{cx, cy + 1}, std::pair{cx, cy - 1}})
            if (nx >= 0 && ny >= 0 && nx < rows && ny < cols &&
                !marked[static_cast<std::size_t>(nx * cols + ny)])
              hit[static_cast<std::size_t>(nx * cols + ny)] = 1;
        }
      int gain = count >= 4 ? 4 : 0, target = 0;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        BotBoard::Cell& c = cells[i];
        if (marked[i]) {
          gain += c.clearGain;
          target += c.targetGain;
          c.type = -1;
          c.clearGain = 1;
          c.targetGain = 0;
          c.blocker = false;
          c.falls = false;
        } else if (hit[i]) {
          gain += c.hitGain;
          target += c.hitGain;
          c.hitGain = 0;
        }
      }
      if (round > 0) ++r.cascades;
      r.gain += gain;
      r.targetGain += target;
      for (int cy = 0; cy < cols; ++cy)
        for (int cx = 0; cx < rows;) {
          if (At(cx, cy).blocker) {
            ++cx;
            continue;
          }
          int end = cx;
          std::vector<int> pieces;
          for (; end < rows && !At(end, cy).blocker; ++end)
            if (At(end, cy).falls) pieces.push_back(At(end, cy).type);
          for (int k = cx; k < end; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - cx);
            At(k, cy).falls = i < pieces.size();
            At(k, cy).type = i < pieces.size() ? pieces[i] : -1;
          }
          cx = end;
        }
    }
    if (r.gain == 0) std::swap(At(x, y).type, At(tx, ty).type);
    return r;
  }
};

// Boards of holes, walls, pieces hanging over holes (a column not yet
// fallen) and empty cells that still name a kind, in a live window that
// starts anywhere.
BotBoard Strewn(platform::Random& rng, int rows, int cols, int start, int window) {
  BotBoard b(rows, cols, start, window);
  for (int x = 0; x < rows; ++x)
    for (int y = 0; y < cols; ++y) {
      BotBoard::Cell& c = b.At(x, y);
      const int roll = rng.Range(0, 24);
      c.blocker = roll == 0;
      c.type = roll <= 1 ? -1 : rng.Range(1, 4);
      c.falls = c.type >= 0 && roll != 2;
      if (roll == 2) c.blocker = false;  // a hole that names a kind
      c.swappable = !c.blocker;
      c.targetGain = rng.Range(0, 4) == 0 ? 8 : 0;
      c.clearGain = 1 + c.targetGain;
      c.hitGain = rng.Range(0, 4) == 0 ? 3 : 0;
    }
  return b;
}

// Swaps played out a few rounds deep agree with the plain rules: the lines
// of later rounds are looked for only where the round before cleared or
// moved something, and columns that stand still are not let fall again.
TEST(BotBoard, CascadesEndAsThePlainRulesEnd) {
  platform::Random rng(31);
  for (int board = 0; board < 30; ++board) {
    const int rows = 11, cols = board % 2 == 0 ? 8 : 10, start = board % 3, window = 9;
    BotBoard b = Strewn(rng, rows, cols, start, window);
    // Half the boards as the bot reads them: columns found settled first.
    if (board % 4 < 2) b.FindSettledColumns();
    BotBoard scratch(1, 1, 0, 1);
    for (int x = 0; x < rows; ++x)
      for (int y = 0; y < cols; ++y)
        for (const auto& [tx, ty] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
          if (tx >= rows || ty >= cols) continue;
          Plain want(b, start, window);
          scratch.Assign(b);
          const BotBoard::Result wr = want.Swap(x, y, tx, ty, 3);
          const BotBoard::Result got = scratch.Swap(x, y, tx, ty, 3);
          const std::string where = "board " + std::to_string(board) + " swap " +
                                    std::to_string(x) + "," + std::to_string(y) + "-" +
                                    std::to_string(tx) + "," + std::to_string(ty);
          ASSERT_EQ(got.gain, wr.gain) << where;
          ASSERT_EQ(got.targetGain, wr.targetGain) << where;
          ASSERT_EQ(got.cascades, wr.cascades) << where;
          for (int cx = 0; cx < rows; ++cx)
            for (int cy = 0; cy < cols; ++cy) {
              ASSERT_EQ(scratch.At(cx, cy).type, want.At(cx, cy).type) << where;
              ASSERT_EQ(scratch.At(cx, cy).falls, want.At(cx, cy).falls) << where;
            }
        }
  }
}

// A column is left to stand only when a fall would move nothing in it.
TEST(BotBoard, OnlyColumnsThatWouldNotMoveAreLeftToStand) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
  } cases[] = {
      // The swap lines up the bottom row's 1s; the last column has no cell
      // in the line.
      {"a piece over a hole beside the line", {"5665", "143.", "2113"}},
      {"a hole under a wall beside the line", {"566#", "143.", "2113"}},
      {"nothing hangs", {"5665", "1434", "2113"}},
  };
  for (const Case& c : cases) {
    BotBoard found = Make(c.rows);
    found.FindSettledColumns();
    BotBoard fresh = Make(c.rows);
    const BotBoard::Result want = fresh.Swap(0, 0, 1, 0, 2);
    const BotBoard::Result got = found.Swap(0, 0, 1, 0, 2);
    EXPECT_GT(want.gain, 0) << c.what;
    EXPECT_EQ(got.gain, want.gain) << c.what;
    EXPECT_EQ(got.cascades, want.cascades) << c.what;
    for (int x = 0; x < fresh.rows(); ++x)
      for (int y = 0; y < fresh.cols(); ++y)
        EXPECT_EQ(found.At(x, y).type, fresh.At(x, y).type) << c.what << ": " << x << "," << y;
  }
}

// The best next swap is the best of every swap, read in full: same kinds
// side by side, lines already standing, holes and the window's edges.
TEST(BotBoard, TheBestNextSwapIsTheBestOfEverySwap) {
  struct Case {
    const char* what;
    std::vector<std::string> rows, targets;
    int windowStart;
    int want;
  } cases[] = {
      // Two pieces of one kind swapped within a standing line: the line is
      // still there, and counts.
      {"a standing column", {"1", "1", "1", "2"}, {"*", " ", " ", " "}, 0, 8},
      {"a standing row", {"2111", "3242"}, {"  * ", "    "}, 0, 8},
      {"no line anywhere", {"1212", "3434"}, {"****", "****"}, 0, 0},
      // A swapped cell below the live window still reads up into it.
      {"a standing column from below the window", {"2", "1", "1", "1"}, {" ", " ", " ", "*"}, 2, 8},
      {"a swap below the window", {"15", "16", "31"}, {"* ", "  ", "  "}, 2, 8},
      // All that a swap gains is an obstacle beside the far end of its
      // line, in no row or column of the swapped cells.
      {"an obstacle beside a row's far end", {"45645", "21311"}, {"    h", "     "}, 0, 5},
      {"an obstacle beside a column's far end",
       {"13", "14", "25", "16"},
       {" h", "  ", "  ", "  "},
       0,
       5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Make(c.rows, c.targets, c.windowStart).BestFirstTargetGain(), c.want) << c.what;
  // Each swap alone (every other piece held), so that none hides behind a
  // better one.
  platform::Random rng(47);
  for (int board = 0; board < 40; ++board) {
    const int rows = 11, cols = 8, start = board % 3, window = 9;
    const BotBoard b = Strewn(rng, rows, cols, start, window);
    for (int x = 0; x < rows; ++x)
      for (int y = 0; y < cols; ++y)
        for (const auto& [tx, ty] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
          if (tx >= rows || ty >= cols || !b.At(x, y).swappable || !b.At(tx, ty).swappable)
            continue;
          BotBoard alone = b;
          for (int cx = 0; cx < rows; ++cx)
            for (int cy = 0; cy < cols; ++cy)
              alone.At(cx, cy).swappable = (cx == x && cy == y) || (cx == tx && cy == ty);
          ASSERT_EQ(alone.BestFirstTargetGain(), b.FirstTargetGain(x, y, tx, ty))
              << "board " << board << " swap " << x << "," << y << "-" << tx << "," << ty;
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
