#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A board grid indexed [row, column]. Every access is checked: a read off
// the grid answers the empty value and a write off the grid is dropped, so a
// caller that passes a cell beside the board cannot corrupt memory.
template <class T>
class CellGrid {
 public:
  void Allocate(int rows, int columns) {
    rows_ = rows > 0 ? rows : 0;
    columns_ = columns > 0 ? columns : 0;
    cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), T{});
    ++version_;
  }
  void Clear() { Allocate(0, 0); }
  void Fill(const T& value) {
    cells_.assign(cells_.size(), value);
    ++version_;
  }

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < rows_ && y < columns_; }

  T Get(int x, int y) const { return In(x, y) ? cells_[Index(x, y)] : T{}; }
  // Same as Get without a copy (not for bool grids).
  const T& At(int x, int y) const {
    static const T kEmpty{};
    return In(x, y) ? cells_[Index(x, y)] : kEmpty;
  }
  void Set(int x, int y, const T& value) {
    if (In(x, y)) {
      cells_[Index(x, y)] = value;
      ++version_;
    }
  }
  // Goes up with every write.
  std::uint64_t version() const { return version_; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(y);
  }

  std::uint64_t version_ = 0;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<T> cells_;
};
