// The touch, the swap, the move search with its hint, and the reshuffle.
#include <algorithm>

#include "game/rules/board.h"

namespace klrules {

bool Board::isLockCheakSprite(int cell) const {
  const Piece& p = pieces_[cell];
  return !p.empty() && !isStuckMode(p.mode) && !hidden(cell);
}

bool Board::isNotTouchMoved(int cell) const {
  return !isLockCheakSprite(cell) || MoveCount < 1 || ShowTime || GameOver;
}

bool Board::getCrushWall(int cell, int side) const {
  const int row = rowOf(cell);
  const int col = colOf(cell);
  switch (side) {
    case kUp: return !hBars_[cell].present;
    case kDown: return !hBars_[row == 0 ? cell : cell - width_].present;
    case kLeft: return !vBars_[col == 0 ? cell : cell - 1].present;
    case kRight: return !vBars_[cell].present;
    default: return true;
  }
}

int Board::clampedNeighbour(int cell, int side) const {
  int row = rowOf(cell);
  int col = colOf(cell);
  switch (side) {
    case kUp: row = std::min(row + 1, height_ - 1); break;
    case kDown: row = std::max(row - 1, 0); break;
    case kLeft: col = std::max(col - 1, 0); break;
    case kRight: col = std::min(col + 1, width_ - 1); break;
    default: break;
  }
  return cellOf(row, col);
}

// --- touch and swap ------------------------------------------------------------------------------

void Board::touch(int cell) {
  touchedPiece = cell == kNoCell ? 0 : pieces_[cell].id;
  targetPiece = 0;
  if (cell != kNoCell) ComboCount = 1;
}

void Board::clearTouch() {
  touchedPiece = 0;
  targetPiece = 0;
}

int Board::touchedCell() const { return cellOfId(touchedPiece); }

void Board::dragTo(int cell, bool vertical) {
  targetPiece = cell == kNoCell ? 0 : pieces_[cell].id;
  verticalRun = vertical;
  swapCrush();
}

void Board::exchange(int a, int b) { std::swap(pieces_[a], pieces_[b]); }

void Board::swapCrush() {
  const int a = cellOfId(touchedPiece);
  const int b = cellOfId(targetPiece);
  if (a == kNoCell || b == kNoCell) {
    verticalRun = true;
    emit(BoardEventKind::SwapIdle);
    return;
  }
  exchange(a, b);
  const Run runs[4] = {getColChain(b), getRowChain(b), getColChain(a), getRowChain(a)};
  if (std::any_of(std::begin(runs), std::end(runs), [](const Run& r) { return r.size() >= 3; })) {
    movePending = true;
    emit(BoardEventKind::Swapped, a, b);
    return;
  }
  exchange(a, b);
  emit(BoardEventKind::SwapRefused, a, b);
}

// --- move search ---------------------------------------------------------------------------------

void Board::checkingHelp(const Run (&runs)[4]) {
  for (const Run& run : runs) {
    if (run.size() < 3) continue;
    hint_ = run;
    emit(BoardEventKind::Hinted);
    return;
  }
}

// Whether exchanging a and b makes a run of three: the length of each run counted as the
// run search counts it, without building the runs.
bool Board::swapMakesRun(int a, int b) const {
  auto at = [&](int cell) -> const Piece& { return pieces_[cell == a ? b : cell == b ? a : cell]; };
  auto length = [&](int cell, bool horizontal) {
    if (hidden(cell)) return 0;
    const int image = at(cell).image;
    auto joins = [&](int k) {
      const Piece& p = at(k);
      return !p.empty() && p.image == image && !p.marked && !p.ignore && !hidden(k);
    };
    const int row = rowOf(cell);
    const int col = colOf(cell);
    int n = 1;
    if (horizontal) {
      for (int c = col - 1; c >= 0 && joins(cellOf(row, c)); --c) ++n;
      for (int c = col + 1; c < width_ && joins(cellOf(row, c)); ++c) ++n;
    } else {
      for (int r = row - 1; r >= 0 && joins(cellOf(r, col)); --r) ++n;
      for (int r = row + 1; r < height_ && joins(cellOf(r, col)); ++r) ++n;
    }
    return n;
  };
  return length(b, true) >= 3 || length(b, false) >= 3 || length(a, true) >= 3 || length(a, false) >= 3;
}

bool Board::testSwapCrush(int a, int b) {
  // Most tested swaps make nothing; the runs are built only for one that works.
  if (!swapMakesRun(a, b)) return false;
  const Run runs[4] = {runAt(b, true, a, b), runAt(b, false, a, b), runAt(a, true, a, b), runAt(a, false, a, b)};
  // The runs were found with the pieces exchanged: name the cells they stand in now.
  Run named[4];
  for (int k = 0; k < 4; ++k)
    for (int cell : runs[k]) named[k].push_back(cell == a ? b : cell == b ? a : cell);
  const bool found = std::any_of(std::begin(named), std::end(named), [](const Run& r) { return r.size() >= 3; });
  if (found) checkingHelp(named);
  return found;
}

bool Board::testMoveSwapCrush(int cell) {
  if (cell == kNoCell || isNotTouchMoved(cell)) return false;
  bool found = false;
  for (int side : {kUp, kDown, kLeft, kRight}) {
    const int n = clampedNeighbour(cell, side);
    if (pieces_[n].empty() || !getCrushWall(cell, side) || isNotTouchMoved(n)) continue;
    if (testSwapCrush(cell, n)) found = true;
  }
  return found;
}

// The first piece in cell order that has a move is the lower cell of a working swap, so it is
// found by trying only the swaps upwards and to the right; that piece's full test then builds
// the hint exactly as testing every piece on all four sides would.
bool Board::checkIsGameGoOn() {
  if (ShowTime) return false;
  for (int i = 0; i < cells(); ++i) {
    if (pieces_[i].empty() || isNotTouchMoved(i)) continue;
    for (int side : {kUp, kRight}) {
      const int n = clampedNeighbour(i, side);
      if (n == i || pieces_[n].empty() || !getCrushWall(i, side) || isNotTouchMoved(n) || !swapMakesRun(i, n))
        continue;
      testMoveSwapCrush(i);
      return true;
    }
  }
  boardReady = false;
  emit(BoardEventKind::NoMoves);
  return false;
}

// --- reshuffle -----------------------------------------------------------------------------------

// Every piece that can move gets a new one of the drop colours; the rest stay. Runs that
// appear go in the next pass, and a board still without a move is reshuffled again.
void Board::matrixRebuliding(Dice& dice) {
  for (int i = 0; i < cells(); ++i) {
    if (pieces_[i].empty() || isNotTouchMoved(i)) continue;
    pieces_[i] = newPiece(i, getDropSpriteIndex(dice), dice);
    emit(BoardEventKind::Replaced, i, kNoCell, pieces_[i].image);
  }
  for (int hole : blackHoles_) pieces_[hole].count = dice.rand(3, 5);
  boardReady = true;
}

}  // namespace klrules
