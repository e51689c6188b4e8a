// Gravity, diagonal slides, the refill and the colours of new pieces.
#include <algorithm>

#include "game/data/game_constants.h"
#include "game/rules/board.h"

namespace klrules {

namespace {

// Stage 2's tutorial drops only these colours besides the wanted ones.
constexpr int kTutorialDropStage = 2;
constexpr int kTutorialColours[] = {0, 1, 3, 4, 5};

}  // namespace

// Columns left to right, each bottom to top: a piece over g empty cells falls g cells; one
// that cannot fall closes the gap and lets a neighbour slide in under it. Then new pieces
// drop into the cells left empty at the top of each column.
void Board::fillVacancies(Dice& dice) {
  verticalRun = true;
  bool refill = false;
  bool slideMoved = false;
  // Pieces already on their way in this pass: a left-hand neighbour slides only at rest.
  std::array<bool, kMaxCells> moved{};
  std::array<int, kMaxBoardSide> emptyAtTop{};
  emit(BoardEventKind::Gravity);
  for (int col = 0; col < width_; ++col) {
    int gap = 0;
    for (int row = 0; row < height_; ++row) {
      const int cell = cellOf(row, col);
      const Piece& p = pieces_[cell];
      if (p.empty()) {
        ++gap;
        continue;
      }
      if (gap == 0) continue;
      bool falls = true;
      if (isStuckMode(p.mode) || kinds_[cell] == CellKind::Fixed) {
        falls = false;
      } else if (kinds_[cell] == CellKind::Hole && StageNum != kOpenHolesStage) {
        // A hidden piece leaves its hole only through a row or a column of holes.
        bool rowAllHoles = true;
        for (int c = 0; c < width_; ++c)
          if (c != col && !isHole(cellOf(row, c))) rowAllHoles = false;
        bool holesAbove = true;
        for (int r = row + 1; r < height_; ++r)
          if (!isHole(cellOf(r, col))) holesAbove = false;
        falls = rowAllHoles || holesAbove;
      }
      if (falls) {
        slideMoved = true;
        const int to = cellOf(row - gap, col);
        movePiece(cell, to);
        moved[to] = true;
      } else {
        checkLockFill(cell, moved, slideMoved, refill);
        gap = 0;
      }
    }
    emptyAtTop[col] = gap;
  }
  // A slide tried and found nothing: with nothing moved either, the pass ends for good.
  if (!slideMoved) refill = false;
  for (int col = 0; col < width_; ++col) {
    for (int row = height_ - emptyAtTop[col]; row < height_; ++row) {
      refill = true;
      const int cell = cellOf(row, col);
      pieces_[cell] = newPiece(cell, getDropSpriteIndex(dice), dice);
      emit(BoardEventKind::Spawned, cell, kNoCell, pieces_[cell].image);
    }
  }
  if (exploding())
    phase_ = refill ? TurnPhase::ExplodingOverGaps : TurnPhase::Exploding;
  else
    phase_ = refill ? TurnPhase::Filling : TurnPhase::Detecting;
}

// Under a piece that does not fall: the piece on its right slides in, else the one on its
// left if it is at rest; at the board's edge the neighbour is the piece itself, which never
// slides.
void Board::checkLockFill(int cell, std::array<bool, kMaxCells>& moved, bool& slideMoved, bool& refill) {
  const int row = rowOf(cell);
  const int col = colOf(cell);
  if (row == 0 || !pieces_[cell - width_].empty()) return;
  const int right = cellOf(row, std::min(col + 1, width_ - 1));
  const int left = cellOf(row, std::max(col - 1, 0));
  const int below = cell - width_;
  if (isLockCheakSprite(right)) {
    slideMoved = true;
    refill = true;
    movePiece(right, below);
    moved[below] = true;
  } else if (isLockCheakSprite(left)) {
    slideMoved = true;
    refill = true;
    if (!moved[left]) {
      movePiece(left, below);
      moved[below] = true;
    }
  } else {
    refill = true;
  }
}

void Board::movePiece(int from, int to) {
  pieces_[to] = pieces_[from];
  pieces_[from] = Piece{};
  pieces_[to].shown = !hidden(to);
  emit(BoardEventKind::Fell, from, to);
}

// --- colours of new pieces -------------------------------------------------------------------

int Board::getDropSpriteIndex(Dice& dice) const {
  const int r = dice.rand(0, 100);
  if (r < dropBias) return getMostRemoveIndex(dice);
  if (StageNum == kTutorialDropStage && IsGameTeach) return kTutorialColours[dice.rand(0, 4)];
  return kNoImage;
}

// A colour still wanted, the first of them twice as likely as each other; any colour of the
// stage when none is.
int Board::getMostRemoveIndex(Dice& dice) const {
  std::array<int, kColourImages> wanted{};
  int n = 0;
  for (int image = 0; image < kColourImages; ++image)
    if (remainingTargets[image] > 0) wanted[n++] = image;
  if (n == 0) return dice.rand(0, colourCount - 1);
  const int r = dice.rand(0, n);
  return wanted[std::max(r - 1, 0)];
}

}  // namespace klrules
