#include "app/BotBoard.h"

#include <algorithm>
#include <cstddef>
#include <utility>

BotBoard::BotBoard(int rows, int cols, int windowStart, int windowRows)
    : rows_(std::clamp(rows, 0, kMaxRows)),
      cols_(std::clamp(cols, 0, kMaxCols)),
      windowStart_(std::max(windowStart, 0)),
      windowRows_(windowRows) {}

void BotBoard::Reset(int rows, int cols, int windowStart, int windowRows) {
  rows_ = std::clamp(rows, 0, kMaxRows);
  cols_ = std::clamp(cols, 0, kMaxCols);
  windowStart_ = std::max(windowStart, 0);
  windowRows_ = windowRows;
  unsettled_ = kAllColumns;
  std::fill(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(rows_ * cols_), Cell{});
}

void BotBoard::Assign(const BotBoard& other) {
  rows_ = other.rows_;
  cols_ = other.cols_;
  windowStart_ = other.windowStart_;
  windowRows_ = other.windowRows_;
  unsettled_ = other.unsettled_;
  const auto used = static_cast<std::ptrdiff_t>(rows_ * cols_);
  std::copy(other.cells_.begin(), other.cells_.begin() + used, cells_.begin());
}

bool BotBoard::Lines(Marks& marked, Spots& line) const {
  marked.fill(0);
  line.n = 0;
  const int top = std::min(windowStart_ + windowRows_, rows_);
  auto type = [&](int x, int y) { return C(x, y).type; };
  auto mark = [&](int x, int y) {
    const auto i = static_cast<std::size_t>(x * cols_ + y);
    if (marked[i]) return;
    marked[i] = 1;
    line.at[line.n++] = static_cast<std::uint16_t>(i);
  };
  // Runs along a column (x rises) and along a row (y rises).
  for (int y = 0; y < cols_; ++y)
    for (int x = windowStart_; x < top;) {
      const int t = type(x, y);
      int end = x + 1;
      while (t >= 0 && end < top && type(end, y) == t) ++end;
      if (t >= 0 && end - x >= 3)
        for (int k = x; k < end; ++k) mark(k, y);
      x = end;
    }
  for (int x = windowStart_; x < top; ++x)
    for (int y = 0; y < cols_;) {
      const int t = type(x, y);
      int end = y + 1;
      while (t >= 0 && end < cols_ && type(x, end) == t) ++end;
      if (t >= 0 && end - y >= 3)
        for (int k = y; k < end; ++k) mark(x, k);
      y = end;
    }
  return line.n > 0;
}

bool BotBoard::HasLines() const {
  Marks marked;
  Spots line;
  return Lines(marked, line);
}

bool BotBoard::LinesThrough(const Spots& through, Marks& marked, Spots& line) const {
  line.n = 0;
  const int top = std::min(windowStart_ + windowRows_, rows_);
  // Most swaps make no line: the marks are cleared for the first cell of
  // one, and left as they were with none.
  auto mark = [&](int x, int y) {
    const auto i = static_cast<std::size_t>(x * cols_ + y);
    if (line.n == 0) marked.fill(0);
    if (marked[i]) return;
    marked[i] = 1;
    line.at[line.n++] = static_cast<std::uint16_t>(i);
  };
  for (std::size_t k = 0; k < through.n; ++k) {
    const int cx = through.at[k] / cols_, cy = through.at[k] % cols_;
    // Lines looks for lines within the live window only.
    if (cx < windowStart_ || cx >= top || cy < 0 || cy >= cols_) continue;
    const int t = C(cx, cy).type;
    if (t < 0) continue;
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (x0 - 1 >= windowStart_ && C(x0 - 1, cy).type == t) --x0;
    while (x1 + 1 < top && C(x1 + 1, cy).type == t) ++x1;
    while (y0 - 1 >= 0 && C(cx, y0 - 1).type == t) --y0;
    while (y1 + 1 < cols_ && C(cx, y1 + 1).type == t) ++y1;
    if (x1 - x0 >= 2)
      for (int i = x0; i <= x1; ++i) mark(i, cy);
    if (y1 - y0 >= 2)
      for (int i = y0; i <= y1; ++i) mark(cx, i);
  }
  return line.n > 0;
}

void BotBoard::Clear(const Marks& marked, const Spots& line, Result& r, bool first) {
  static constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  Marks hit{};
  Spots hits;
  for (std::size_t k = 0; k < line.n; ++k) {
    const int x = line.at[k] / cols_, y = line.at[k] % cols_;
    for (const auto& d : kSides) {
      const int nx = x + d[0], ny = y + d[1];
      if (nx < 0 || ny < 0 || nx >= rows_ || ny >= cols_) continue;
      const auto i = static_cast<std::size_t>(nx * cols_ + ny);
      if (marked[i] || hit[i]) continue;
      hit[i] = 1;
      hits.at[hits.n++] = static_cast<std::uint16_t>(i);
    }
  }
  // A line of four or more leaves a power behind: worth a few cells more.
  int gain = line.n >= 4 ? 4 : 0, target = 0;
  for (std::size_t k = 0; k < line.n; ++k) {
    Cell& c = cells_[line.at[k]];
    gain += c.clearGain;
    target += c.targetGain;
    // The cell is gilded now; what falls into it is a plain piece.
    c.type = -1;
    c.clearGain = 1;
    c.targetGain = 0;
    c.blocker = false;
    c.falls = false;
    unsettled_ |= 1u << (line.at[k] % cols_);
  }
  for (std::size_t k = 0; k < hits.n; ++k) {
    Cell& c = cells_[hits.at[k]];
    gain += c.hitGain;
    target += c.hitGain;
    c.hitGain = 0;
  }
  if (!first) ++r.cascades;
  r.gain += gain;
  r.targetGain += target;
}

void BotBoard::Fall(Spots& changed) {
  changed.n = 0;
  // Each column falls straight down within its stretch between blockers;
  // what is left at a stretch's top is unknown (born there, or never
  // refilled below a blocker).
  for (int y = 0; y < cols_; ++y) {
    if (!(unsettled_ & (1u << y))) continue;
    int x = 0;
    while (x < rows_) {
      if (C(x, y).blocker) {
        ++x;
        continue;
      }
      int end = x;
      while (end < rows_ && !C(end, y).blocker) ++end;
      // Cells x .. end-1: pieces keep their order, holes go up.
      std::array<int, kMaxRows> pieces;
      int count = 0;
      for (int k = x; k < end; ++k)
        if (C(k, y).falls) pieces[static_cast<std::size_t>(count++)] = C(k, y).type;
      for (int k = x, i = 0; k < end; ++k, ++i) {
        Cell& c = C(k, y);
        c.falls = i < count;
        const int type = c.falls ? pieces[static_cast<std::size_t>(i)] : -1;
        if (type != c.type) changed.at[changed.n++] = static_cast<std::uint16_t>(k * cols_ + y);
        c.type = type;
      }
      x = end;
    }
  }
  // A fallen column falls no further.
  unsettled_ = 0;
}

void BotBoard::FindSettledColumns() {
  for (int y = 0; y < cols_; ++y) {
    bool moves = false;
    // Within each stretch between blockers a fall leaves the pieces at its
    // foot and the empty cells, of no kind, above them.
    bool hole = false;
    for (int x = 0; x < rows_ && !moves; ++x) {
      const Cell& c = C(x, y);
      if (c.blocker)
        hole = false;
      else if (c.falls)
        moves = hole;
      else
        hole = true, moves = c.type != -1;
    }
    if (!moves) unsettled_ &= ~(1u << y);
  }
}

BotBoard::Result BotBoard::Swap(int x, int y, int tx, int ty, int settles, bool still) {
  Result r;
  std::swap(C(x, y).type, C(tx, ty).type);
  unsettled_ |= (1u << y) | (1u << ty);
  Marks marked;
  Spots line, changed;
  changed.at[0] = static_cast<std::uint16_t>(x * cols_ + y);
  changed.at[1] = static_cast<std::uint16_t>(tx * cols_ + ty);
  changed.n = 2;
  for (int round = 0; round < settles; ++round) {
    const bool any =
        round == 0 && !still ? Lines(marked, line) : LinesThrough(changed, marked, line);
    if (!any) break;
    Clear(marked, line, r, round == 0);
    Fall(changed);
  }
  if (r.gain == 0) std::swap(C(x, y).type, C(tx, ty).type);
  return r;
}

int BotBoard::BestFirstTargetGain() const {
  const int top = std::min(windowStart_ + windowRows_, rows_);
  // The kinds in a frame of two cells of no kind: a run across stops at the
  // frame as it would at the board's side, without a test of its own.
  constexpr int kPad = 2, kStride = kMaxCols + 2 * kPad;
  std::array<int, (kMaxRows + 2 * kPad) * kStride> kinds;
  std::fill_n(kinds.begin(), (rows_ + 2 * kPad) * kStride, -2);
  // A swap's first lines run along the rows and columns of its two cells:
  // where none of those holds a cell worth something to the targets (its
  // own or an obstacle's beside it), the swap gains nothing and the best
  // stands without reading it. An obstacle marks the three rows and
  // columns around it, a few more than its neighbours' own.
  std::uint64_t worthRows = 0;
  std::uint32_t worthCols = 0;
  for (int x = 0; x < rows_; ++x)
    for (int y = 0; y < cols_; ++y) {
      const Cell& c = C(x, y);
      kinds[(x + kPad) * kStride + y + kPad] = c.type;
      if (c.targetGain > 0) {
        worthRows |= std::uint64_t{1} << x;
        worthCols |= 1u << y;
      }
      if (c.hitGain > 0) {
        worthRows |= (std::uint64_t{7} << x) >> 1;
        worthCols |= (7u << y) >> 1;
      }
    }
  static_assert(kMaxRows <= 62 && kMaxCols <= 30);
  if (worthRows == 0) return 0;
  // Whether the piece of kind t, moved to (cx, cy) from the neighbour
  // (fx, fy), stands in a line of three there: runs of up to two more on
  // each side, the side it came from left out (that cell holds its
  // partner, of another kind). (-1, -1) leaves no side out.
  auto lines = [&](int cx, int cy, int fx, int fy, int t) {
    if (t < 0) return false;
    const int at = (cx + kPad) * kStride + cy + kPad;
    auto across = [&](int dy) {
      if (cx == fx && cy + dy == fy) return 0;
      if (kinds[at + dy] != t) return 0;
      return kinds[at + 2 * dy] == t ? 2 : 1;
    };
    // Downwards as far as the window's foot, upwards to its top, as
    // FirstTargetGain reads: a cell below the window still reaches up.
    auto upDown = [&](int dx) {
      if (cx + dx == fx && cy == fy) return 0;
      int k = 0;
      for (int nx = cx + dx; k < 2; nx += dx, ++k) {
        if ((dx < 0 && nx < windowStart_) || (dx > 0 && nx >= top)) break;
        if (kinds[at + (nx - cx) * kStride] != t) break;
      }
      return k;
    };
    return upDown(-1) + upDown(1) >= 2 || across(-1) + across(1) >= 2;
  };
  int best = 0;
  for (int x = 0; x < rows_; ++x)
    for (int y = 0; y < cols_; ++y) {
      if (!C(x, y).swappable) continue;
      for (const auto& [tx, ty] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
        if (tx >= rows_ || ty >= cols_ || !C(tx, ty).swappable) continue;
        if (!((worthRows >> x) & 1u) && !((worthRows >> tx) & 1u) && !((worthCols >> y) & 1u) &&
            !((worthCols >> ty) & 1u))
          continue;
        const int a = C(x, y).type, b = C(tx, ty).type;
        // Most swaps make no line: those are told apart without the full
        // reading. Two pieces of one kind change nothing by swapping: the
        // lines are those that stand through either, the partner included.
        if (a != b ? !lines(tx, ty, x, y, a) && !lines(x, y, tx, ty, b)
                   : !lines(tx, ty, -1, -1, a) && !lines(x, y, -1, -1, b))
          continue;
        best = std::max(best, FirstTargetGain(x, y, tx, ty));
      }
    }
  return best;
}

int BotBoard::FirstTargetGain(int x, int y, int tx, int ty) const {
  const int top = std::min(windowStart_ + windowRows_, rows_);
  auto type = [&](int cx, int cy) {
    if (cx == x && cy == y) return C(tx, ty).type;
    if (cx == tx && cy == ty) return C(x, y).type;
    return C(cx, cy).type;
  };
  // The cells of the lines through either swapped cell (at most two runs
  // each), each once, and the cells beside them already counted: bit sets
  // of the board, small enough to clear for every swap of every board the
  // bot weighs. The list is left unset until written.
  using Bits = std::array<std::uint64_t, (kCells + 63) / 64>;
  Bits inLine{}, beside{};
  auto has = [](const Bits& bits, std::size_t i) { return (bits[i >> 6] >> (i & 63)) & 1u; };
  auto put = [](Bits& bits, std::size_t i) { bits[i >> 6] |= std::uint64_t{1} << (i & 63); };
  std::array<std::uint16_t, 4 * kMaxRows> cells;
  std::size_t n = 0;
  auto take = [&](int cx, int cy) {
    const auto i = static_cast<std::size_t>(cx * cols_ + cy);
    if (has(inLine, i)) return;
    put(inLine, i);
    cells[n++] = static_cast<std::uint16_t>(i);
  };
  for (const auto& [cx, cy] : {std::pair{x, y}, std::pair{tx, ty}}) {
    const int t = type(cx, cy);
    if (t < 0) continue;
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (x0 - 1 >= windowStart_ && type(x0 - 1, cy) == t) --x0;
    while (x1 + 1 < top && type(x1 + 1, cy) == t) ++x1;
    while (y0 - 1 >= 0 && type(cx, y0 - 1) == t) --y0;
    while (y1 + 1 < cols_ && type(cx, y1 + 1) == t) ++y1;
    if (x1 - x0 >= 2)
      for (int k = x0; k <= x1; ++k) take(k, cy);
    if (y1 - y0 >= 2)
      for (int k = y0; k <= y1; ++k) take(cx, k);
  }
  int gain = 0;
  static constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  for (std::size_t k = 0; k < n; ++k) {
    const int cx = cells[k] / cols_, cy = cells[k] % cols_;
    gain += cells_[cells[k]].targetGain;
    for (const auto& d : kSides) {
      const int nx = cx + d[0], ny = cy + d[1];
      if (nx < 0 || ny < 0 || nx >= rows_ || ny >= cols_) continue;
      const auto i = static_cast<std::size_t>(nx * cols_ + ny);
      if (has(inLine, i) || has(beside, i)) continue;
      put(beside, i);
      gain += cells_[i].hitGain;
    }
  }
  return gain;
}
