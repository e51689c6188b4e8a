#pragma once
// A run of pieces in one row or one column: never longer than a board side, so it lives on
// the stack and the run search allocates nothing.
#include <array>
#include <cstddef>

#include "game/board/stage_tables.h"

class KLCrushSprite;

class KLCrushChain {
 public:
  void push_back(KLCrushSprite* piece) { items_[count_++] = piece; }
  void clear() { count_ = 0; }
  std::size_t size() const { return count_; }
  KLCrushSprite* operator[](std::size_t i) const { return items_[i]; }
  KLCrushSprite* back() const { return items_[count_ - 1]; }
  KLCrushSprite* const* begin() const { return items_.data(); }
  KLCrushSprite* const* end() const { return items_.data() + count_; }

 private:
  std::array<KLCrushSprite*, kMaxBoardSide> items_{};
  std::size_t count_ = 0;
};
