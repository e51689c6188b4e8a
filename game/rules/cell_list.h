#pragma once
// A short list of cell indices that lives inside the board value: a run (never longer than a
// board side), the black holes or the machines. Copying a board copies it with no allocation.
#include <array>
#include <cstdint>

#include "game/rules/stage_layout.h"

namespace klrules {

template <int Capacity>
class CellList {
 public:
  void push_back(int cell) { cells_[count_++] = static_cast<int8_t>(cell); }
  void clear() { count_ = 0; }
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int operator[](int i) const { return cells_[i]; }
  void set(int i, int cell) { cells_[i] = static_cast<int8_t>(cell); }
  int back() const { return cells_[count_ - 1]; }
  const int8_t* begin() const { return cells_.data(); }
  const int8_t* end() const { return cells_.data() + count_; }
  bool operator==(const CellList& other) const {
    for (int i = 0; i < count_ && i < other.count_; ++i)
      if (cells_[i] != other.cells_[i]) return false;
    return count_ == other.count_;
  }

 private:
  std::array<int8_t, Capacity> cells_{};
  int count_ = 0;
};

// A run of pieces in one row or column: the start, its neighbours going left (or down)
// nearest first, then going right (or up) nearest first.
using Run = CellList<kMaxBoardSide>;

}  // namespace klrules
