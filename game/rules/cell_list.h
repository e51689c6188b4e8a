#pragma once
// A short list of cell indices that lives inside the board value: a run (never longer than a
// board side), the black holes or the machines. Copying a board copies it with no allocation.
#include <array>
#include <cstdint>

#include "game/rules/stage_layout.h"

namespace klrules {

template <int Capacity, class Cell = int8_t>
class CellList {
 public:
  void push_back(int cell) { cells_[count_++] = static_cast<Cell>(cell); }
  void clear() { count_ = 0; }
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int operator[](int i) const { return cells_[i]; }
  void set(int i, int cell) { cells_[i] = static_cast<Cell>(cell); }
  int back() const { return cells_[count_ - 1]; }
  const Cell* begin() const { return cells_.data(); }
  const Cell* end() const { return cells_.data() + count_; }
  bool operator==(const CellList& other) const {
    for (int i = 0; i < count_ && i < other.count_; ++i)
      if (cells_[i] != other.cells_[i]) return false;
    return count_ == other.count_;
  }

 private:
  std::array<Cell, Capacity> cells_{};
  int count_ = 0;
};

// A run of pieces in one row or column: the start, its neighbours going left (or down),
// nearest first, then going right (or up) nearest first. Short-lived, so in whole ints: a
// run built a byte at a time and read back as a whole stalls the processor.
using Run = CellList<kMaxBoardSide, int>;

}  // namespace klrules
