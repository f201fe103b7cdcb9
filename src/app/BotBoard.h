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
  // The board a new one of these sizes would be: every cell in use a
  // default Cell. Cheaper than a new board, whose cells are all cleared.
  void Reset(int rows, int cols, int windowStart, int windowRows);

  // A cell edited from outside may hold anything: every column is weighed
  // again by the next fall.
  Cell& At(int x, int y) {
    unsettled_ = kAllColumns;
    return cells_[static_cast<std::size_t>(x * cols_ + y)];
  }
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
  // Finds the columns where a fall would move nothing, edited from outside
  // as they may have been: the swaps played out on this board (and on the
  // boards assigned from it) leave those to stand.
  void FindSettledColumns();
  // The best that one more swap of two swappable neighbours gives towards
  // the targets, its first lines only: the best FirstTargetGain.
  int BestFirstTargetGain() const;
  // Swaps (x, y) with (tx, ty) and plays it out on this board, at most
  // `settles` rounds of lines and falls. A swap that makes no line changes
  // nothing and gains nothing.
  // `still`: the board has no line of its own (HasLines() is false), so the
  // first lines can only run through the two swapped cells and are looked
  // for there alone; the outcome is the same. After the first round, a line
  // can only run through a cell that the round cleared or the fall changed,
  // and is looked for there alone whatever `still` says.
  Result Swap(int x, int y, int tx, int ty, int settles = 2, bool still = false);
  // Whether a line of three or more stands on the board as it is.
  bool HasLines() const;
  // Makes this board the same as `other`, copying only the cells in use
  // (a whole board is several kilobytes, a 9 by 9 one a fifth of that).
  void Assign(const BotBoard& other);

 private:
  static constexpr std::uint32_t kAllColumns = (1u << kMaxCols) - 1;
  static constexpr std::size_t kCells = kMaxRows * kMaxCols;
  // Cells in lines of three or more within the live window.
  using Marks = std::array<std::uint8_t, kCells>;
  // A list of cells by index (x * cols + y), each once.
  struct Spots {
    std::array<std::uint16_t, kCells> at;
    std::size_t n = 0;
  };
  Cell& C(int x, int y) { return cells_[static_cast<std::size_t>(x * cols_ + y)]; }
  const Cell& C(int x, int y) const { return cells_[static_cast<std::size_t>(x * cols_ + y)]; }
  // Marks cells in lines of three or more and lists them; false when there
  // are none.
  bool Lines(Marks& marked, Spots& line) const;
  // The same marks on a board whose lines, if any, all run through one of
  // the cells of `through`. With no line, `marked` is left unread and
  // unset.
  bool LinesThrough(const Spots& through, Marks& marked, Spots& line) const;
  // Clears the listed (and marked) cells and adds what it is worth.
  void Clear(const Marks& marked, const Spots& line, Result& r, bool first);
  // Lets the unsettled columns fall, and lists the cells whose kind the
  // fall changed.
  void Fall(Spots& changed);

  int rows_, cols_, windowStart_, windowRows_;
  // Columns where a fall may move something: those edited from outside,
  // those with a cell cleared, those of a swap's cells. Every other column
  // stands as the last fall left it, and a fall leaves it so.
  std::uint32_t unsettled_ = kAllColumns;
  std::array<Cell, kCells> cells_{};
};
