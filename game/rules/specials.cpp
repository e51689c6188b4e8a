// Colour explosions, board items, the start-of-stage colour item and bonus time.
#include <algorithm>

#include "game/rules/board.h"

namespace klrules {

// --- colour explosion ----------------------------------------------------------------------------

// Machines (a limit of 9 or less) aim at a colour still wanted, anything else at its own.
void Board::makeHolyLightExplode(int source, int limit, Dice& dice) {
  const int colour = limit <= 9 ? getMostRemoveIndex(dice) : pieces_[source].image;
  explodeColour(source, colour, limit);
}

// Up to `limit` pieces of the colour, in cell order, each marked as its streak leaves.
void Board::explodeColour(int source, int colour, int limit) {
  phase_ = gravityOwed() ? TurnPhase::ExplodingOverGaps : TurnPhase::Exploding;
  emit(BoardEventKind::Explosion, source);
  int taken = 0;
  for (int i = 0; i < cells() && taken < limit; ++i) {
    const Piece& p = pieces_[i];
    if (p.empty() || p.image != colour || hidden(i) || p.marked) continue;
    emit(BoardEventKind::Streak, source, i, colour);
    markRemove(i);
    ++taken;
  }
  if (taken == 0) emit(BoardEventKind::IdleStreak, source);
  actionPending = true;
  emit(BoardEventKind::Exploded, source);
}

void Board::streakLanded() {
  if (phase_ == TurnPhase::Exploding) phase_ = TurnPhase::Landed;
  if (phase_ == TurnPhase::ExplodingOverGaps) phase_ = TurnPhase::Filling;
}

// --- random piece --------------------------------------------------------------------------------

// image -1: a random piece that may slide, drawn cell by cell; else one of that image, the
// first of the list twice as likely as each other one.
int Board::getRandSpriteInMatrix(int image, Dice& dice) const {
  if (image == kNoImage) {
    if (std::all_of(pieces_.begin(), pieces_.begin() + cells(), [](const Piece& p) { return p.empty(); }))
      return kNoCell;
    for (int draws = 0; draws < cells();) {
      const int row = dice.rand(0, height_ - 1);
      const int col = dice.rand(0, width_ - 1);
      const int cell = cellOf(row, col);
      if (pieces_[cell].empty()) continue;
      ++draws;
      if (isLockCheakSprite(cell)) return cell;
    }
    for (int i = 0; i < cells(); ++i)
      if (isLockCheakSprite(i)) return i;
    return kNoCell;
  }
  CellList<kMaxCells> candidates;
  for (int i = 0; i < cells(); ++i)
    if (!pieces_[i].empty() && pieces_[i].image == image && isLockCheakSprite(i)) candidates.push_back(i);
  if (candidates.empty()) return kNoCell;
  const int r = dice.rand(0, candidates.size());
  return candidates[std::max(r - 1, 0)];
}

// --- board items ---------------------------------------------------------------------------------

// The item acts on the touched piece after its animation (makeItemAction); the turn stays
// open until then. Nothing happens while a turn runs, without moves, in bonus time, or on a
// hole, a fixed cell or a black hole.
void Board::doItemAction() {
  if (movePending || actionPending || gravityOwed() || MoveCount < 1 || ShowTime) return;
  const int cell = touchedCell();
  if (cell == kNoCell || hidden(cell) || pieces_[cell].mode == DisplayMode::BlackHole) return;
  // A machine made into a cross would leave the board while its turn rules still point at it.
  if (activeItem_ == kCrossBomb && pieces_[cell].mode == DisplayMode::Machine) return;
  IsUseItem = true;
  actionPending = true;
  emit(BoardEventKind::ItemStarted, cell, kNoCell, activeItem_);
}

void Board::makeItemAction() {
  const int cell = touchedCell();
  if (cell != kNoCell) {
    switch (activeItem_) {
      case kHammer: markRemove(cell); break;
      case kCrossBomb:
        pieces_[cell].mode = DisplayMode::Cross;
        emit(BoardEventKind::ModeSet, cell, kNoCell, static_cast<int>(DisplayMode::Cross));
        markRemove(cell);
        break;
      case kLollipop: explodeColour(cell, pieces_[cell].image, 100); break;
      default: break;
    }
  }
  activeItem_ = kNoItem;
  touchedPiece = 0;
  emit(BoardEventKind::ItemUsed);
}

// --- the start-of-stage colour item --------------------------------------------------------------

void Board::useHolyLightItem(bool used, Dice& dice) {
  if (!used) {
    boardReady = true;
    return;
  }
  const int target = getRandSpriteInMatrix(kNoImage, dice);
  holyLightTarget = target == kNoCell ? 0 : pieces_[target].id;
  emit(BoardEventKind::ColourItem, target);
}

void Board::colourItemLanded() {
  const int cell = cellOfId(holyLightTarget);
  if (cell != kNoCell) {
    pieces_[cell].mode = DisplayMode::HolyLight;
    emit(BoardEventKind::ModeSet, cell, kNoCell, static_cast<int>(DisplayMode::HolyLight));
  }
  boardReady = true;
}

// --- bonus time ----------------------------------------------------------------------------------

// Each move left sends a streak to a random piece, at shorter and shorter intervals; the
// special pieces go off a second after the last.
void Board::makeShowTime(Dice& dice) {
  const int moves = MoveCount;
  const float step = 0.2f / (moves + 1);
  float at = 0;
  for (int i = 0; i < moves; ++i) {
    const int cell = getRandSpriteInMatrix(kNoImage, dice);
    at = at + 0.2f - i * step;
    if (cell != kNoCell) emit(BoardEventKind::BonusStreak, cell, kNoCell, 0, at);
  }
  emit(BoardEventKind::BonusEnds, kNoCell, kNoCell, 0, at + 1.0f);
}

void Board::showTimeCallback(int cell, Dice& dice) {
  if (cell >= 0 && cell < cells() && !pieces_[cell].empty()) {
    const int r = dice.rand(0, 100);
    const DisplayMode mode = r <= 39 ? DisplayMode::Horizontal : r <= 79 ? DisplayMode::Vertical : DisplayMode::Cross;
    pieces_[cell].mode = mode;
    emit(BoardEventKind::BonusConverted, cell, kNoCell, static_cast<int>(mode));
  }
  --MoveCount;
}

void Board::showTimeEnd() {
  for (int i = 0; i < cells(); ++i)
    if (!pieces_[i].empty() && isSpecialMode(pieces_[i].mode)) markRemove(i);
  bonusEnded = true;
  actionPending = true;
}

// A special piece hidden in a hole cannot go off; counting it would hold bonus time open
// for ever.
bool Board::isHaveEffectCrush() const {
  for (int i = 0; i < cells(); ++i)
    if (!pieces_[i].empty() && isSpecialMode(pieces_[i].mode) && !hidden(i)) return true;
  return false;
}

}  // namespace klrules
