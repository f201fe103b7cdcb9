#pragma once

#include <array>
#include <cstdint>

// The autoplay bot's model of a still board: what stands in each cell, what
// falls, and what clearing a cell or hitting its obstacle is worth towards
// the stage's targets. A swap is played out on a copy: its lines clear,
// the columns fall, and the lines that the fall makes clear too (pieces
// born at the top are unknown and make no line). Nothing is drawn and the
// game's own state is never touched.
class BotBoard {
 public:
  struct Cell {
    int type = -1;           // a kind that makes lines, -1 for none
    bool falls = false;      // a piece that drops into an empty cell below
    bool blocker = true;     // nothing falls through it
    bool swappable = false;  // a drag may move it
    int clearGain = 0;       // clearing a piece in this cell
    int targetGain = 0;      // the part of clearGain that the stage asks for
    int hitGain = 0;         // a line beside it
  };

  // Boards taller than kMaxRows are seen up to that row; wider than
  // kMaxCols, up to that column.
  static constexpr int kMaxRows = 40;
  static constexpr int kMaxCols = 10;

  BotBoard(int rows, int cols, int windowStart, int windowRows);

  Cell& At(int x, int y) { return cells_[static_cast<std::size_t>(x * cols_ + y)]; }
  const Cell& At(int x, int y) const { return cells_[static_cast<std::size_t>(x * cols_ + y)]; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }

  struct Result {
    int gain = 0;        // everything the swap and its cascades clear
    int targetGain = 0;  // of which the stage's targets
    int cascades = 0;    // settles after the first that made a line
  };
  // What the swap's first lines alone give towards the targets, read
  // without changing the board.
  int FirstTargetGain(int x, int y, int tx, int ty) const;
  // Swaps (x, y) with (tx, ty) and plays it out on this board, at most
  // `settles` rounds of lines and falls. A swap that makes no line changes
  // nothing and gains nothing.
  // `still`: the board has no line of its own (HasLines() is false), so the
  // first lines can only run through the two swapped cells and are looked
  // for there alone; the outcome is the same.
  Result Swap(int x, int y, int tx, int ty, int settles = 2, bool still = false);
  // Whether a line of three or more stands on the board as it is.
  bool HasLines() const;
  // Makes this board the same as `other`, copying only the cells in use
  // (a whole board is several kilobytes, a 9 by 9 one a fifth of that).
  void Assign(const BotBoard& other);

 private:
  // Cells in lines of three or more within the live window.
  using Marks = std::array<std::uint8_t, kMaxRows * kMaxCols>;
  // Marks cells in lines of three or more; false when there are none.
  bool Lines(Marks& marked) const;
  // The same marks on a board that had none before (x, y) and (tx, ty)
  // changed: only lines through those cells can stand.
  bool LinesThrough(int x, int y, int tx, int ty, Marks& marked) const;
  // Clears the marked cells and adds what it is worth.
  void Clear(const Marks& marked, Result& r, bool first);
  void Fall();

  int rows_, cols_, windowStart_, windowRows_;
  std::array<Cell, kMaxRows * kMaxCols> cells_{};
};
