#include "app/BotBoard.h"

#include <algorithm>
#include <cstddef>
#include <utility>

BotBoard::BotBoard(int rows, int cols, int windowStart, int windowRows)
    : rows_(std::clamp(rows, 0, kMaxRows)),
      cols_(std::clamp(cols, 0, kMaxCols)),
      windowStart_(std::max(windowStart, 0)),
      windowRows_(windowRows) {}

void BotBoard::Assign(const BotBoard& other) {
  rows_ = other.rows_;
  cols_ = other.cols_;
  windowStart_ = other.windowStart_;
  windowRows_ = other.windowRows_;
  const auto used = static_cast<std::ptrdiff_t>(rows_ * cols_);
  std::copy(other.cells_.begin(), other.cells_.begin() + used, cells_.begin());
}

bool BotBoard::Lines(Marks& marked) const {
  marked.fill(0);
  bool any = false;
  const int top = std::min(windowStart_ + windowRows_, rows_);
  auto type = [&](int x, int y) { return At(x, y).type; };
  // Runs along a column (x rises) and along a row (y rises).
  for (int y = 0; y < cols_; ++y)
    for (int x = windowStart_; x < top;) {
      const int t = type(x, y);
      int end = x + 1;
      while (t >= 0 && end < top && type(end, y) == t) ++end;
      if (t >= 0 && end - x >= 3) {
        any = true;
        for (int k = x; k < end; ++k) marked[static_cast<std::size_t>(k * cols_ + y)] = 1;
      }
      x = end;
    }
  for (int x = windowStart_; x < top; ++x)
    for (int y = 0; y < cols_;) {
      const int t = type(x, y);
      int end = y + 1;
      while (t >= 0 && end < cols_ && type(x, end) == t) ++end;
      if (t >= 0 && end - y >= 3) {
        any = true;
        for (int k = y; k < end; ++k) marked[static_cast<std::size_t>(x * cols_ + k)] = 1;
      }
      y = end;
    }
  return any;
}

bool BotBoard::HasLines() const {
  Marks marked;
  return Lines(marked);
}

bool BotBoard::LinesThrough(int x, int y, int tx, int ty, Marks& marked) const {
  marked.fill(0);
  bool any = false;
  const int top = std::min(windowStart_ + windowRows_, rows_);
  for (const auto& [cx, cy] : {std::pair{x, y}, std::pair{tx, ty}}) {
    // Lines looks for lines within the live window only.
    if (cx < windowStart_ || cx >= top || cy < 0 || cy >= cols_) continue;
    const int t = At(cx, cy).type;
    if (t < 0) continue;
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (x0 - 1 >= windowStart_ && At(x0 - 1, cy).type == t) --x0;
    while (x1 + 1 < top && At(x1 + 1, cy).type == t) ++x1;
    while (y0 - 1 >= 0 && At(cx, y0 - 1).type == t) --y0;
    while (y1 + 1 < cols_ && At(cx, y1 + 1).type == t) ++y1;
    if (x1 - x0 >= 2) {
      any = true;
      for (int k = x0; k <= x1; ++k) marked[static_cast<std::size_t>(k * cols_ + cy)] = 1;
    }
    if (y1 - y0 >= 2) {
      any = true;
      for (int k = y0; k <= y1; ++k) marked[static_cast<std::size_t>(cx * cols_ + k)] = 1;
    }
  }
  return any;
}

void BotBoard::Clear(const Marks& marked, Result& r, bool first) {
  static constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  Marks hit{};
  int count = 0;
  for (int x = 0; x < rows_; ++x)
    for (int y = 0; y < cols_; ++y) {
      if (!marked[static_cast<std::size_t>(x * cols_ + y)]) continue;
      ++count;
      for (const auto& d : kSides) {
        const int nx = x + d[0], ny = y + d[1];
        if (nx < 0 || ny < 0 || nx >= rows_ || ny >= cols_) continue;
        if (!marked[static_cast<std::size_t>(nx * cols_ + ny)])
          hit[static_cast<std::size_t>(nx * cols_ + ny)] = 1;
      }
    }
  // A line of four or more leaves a power behind: worth a few cells more.
  int gain = count >= 4 ? 4 : 0, target = 0;
  const std::size_t n = static_cast<std::size_t>(rows_ * cols_);
  for (std::size_t i = 0; i < n; ++i) {
    Cell& c = cells_[i];
    if (marked[i]) {
      gain += c.clearGain;
      target += c.targetGain;
      // The cell is gilded now; what falls into it is a plain piece.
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
  if (!first) ++r.cascades;
  r.gain += gain;
  r.targetGain += target;
}

void BotBoard::Fall() {
  // Each column falls straight down within its stretch between blockers;
  // what is left at a stretch's top is unknown (born there, or never
  // refilled below a blocker).
  for (int y = 0; y < cols_; ++y) {
    int x = 0;
    while (x < rows_) {
      if (At(x, y).blocker) {
        ++x;
        continue;
      }
      int end = x;
      while (end < rows_ && !At(end, y).blocker) ++end;
      // Cells x .. end-1: pieces keep their order, holes go up.
      std::array<int, kMaxRows> pieces;
      int count = 0;
      for (int k = x; k < end; ++k)
        if (At(k, y).falls) pieces[static_cast<std::size_t>(count++)] = At(k, y).type;
      for (int k = x, i = 0; k < end; ++k, ++i) {
        Cell& c = At(k, y);
        c.falls = i < count;
        c.type = c.falls ? pieces[static_cast<std::size_t>(i)] : -1;
      }
      x = end;
    }
  }
}

BotBoard::Result BotBoard::Swap(int x, int y, int tx, int ty, int settles, bool still) {
  Result r;
  std::swap(At(x, y).type, At(tx, ty).type);
  Marks marked;
  for (int round = 0; round < settles; ++round) {
    const bool any = round == 0 && still ? LinesThrough(x, y, tx, ty, marked) : Lines(marked);
    if (!any) break;
    Clear(marked, r, round == 0);
    Fall();
  }
  if (r.gain == 0) std::swap(At(x, y).type, At(tx, ty).type);
  return r;
}

int BotBoard::FirstTargetGain(int x, int y, int tx, int ty) const {
  const int top = std::min(windowStart_ + windowRows_, rows_);
  auto type = [&](int cx, int cy) {
    if (cx == x && cy == y) return At(tx, ty).type;
    if (cx == tx && cy == ty) return At(x, y).type;
    return At(cx, cy).type;
  };
  // The lines through either swapped cell, at most two runs each. The
  // lists are left unset until written: this runs for every swap of every
  // board the bot weighs, and zeroing them each time cost more than the
  // search itself.
  struct Spot {
    int x, y;
    bool operator==(const Spot&) const = default;
  };
  std::array<Spot, 4 * kMaxRows> cells;
  std::size_t n = 0;
  for (const auto& [cx, cy] : {std::pair{x, y}, std::pair{tx, ty}}) {
    const int t = type(cx, cy);
    if (t < 0) continue;
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (x0 - 1 >= windowStart_ && type(x0 - 1, cy) == t) --x0;
    while (x1 + 1 < top && type(x1 + 1, cy) == t) ++x1;
    while (y0 - 1 >= 0 && type(cx, y0 - 1) == t) --y0;
    while (y1 + 1 < cols_ && type(cx, y1 + 1) == t) ++y1;
    if (x1 - x0 >= 2)
      for (int k = x0; k <= x1; ++k) cells[n++] = {k, cy};
    if (y1 - y0 >= 2)
      for (int k = y0; k <= y1; ++k) cells[n++] = {cx, k};
  }
  if (n == 0) return 0;
  auto marked = [&](int cx, int cy) {
    for (std::size_t i = 0; i < n; ++i)
      if (cells[i].x == cx && cells[i].y == cy) return true;
    return false;
  };
  int gain = 0;
  static constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  std::array<Spot, 16 * kMaxRows> hit;
  std::size_t hits = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto [cx, cy] = cells[i];
    bool twice = false;
    for (std::size_t j = 0; j < i && !twice; ++j) twice = cells[j] == cells[i];
    if (twice) continue;
    gain += At(cx, cy).targetGain;
    for (const auto& d : kSides) {
      const int nx = cx + d[0], ny = cy + d[1];
      if (nx < 0 || ny < 0 || nx >= rows_ || ny >= cols_ || marked(nx, ny)) continue;
      bool seen = false;
      for (std::size_t j = 0; j < hits && !seen; ++j) seen = hit[j] == Spot{nx, ny};
      if (seen) continue;
      hit[hits++] = {nx, ny};
      gain += At(nx, ny).hitGain;
    }
  }
  return gain;
}
