// Run search, one detection pass, special-piece conversion, marking and the removal pass.
#include <algorithm>

#include "game/data/game_constants.h"
#include "game/rules/board.h"

namespace klrules {

namespace {

// Obstacles never start a run: meteors next to each other would make one of image 8.
bool isObstacleStart(DisplayMode mode) {
  return mode == DisplayMode::Block || mode == DisplayMode::BlackHole || mode == DisplayMode::Machine;
}

// The stages whose tutorials move on by their own items, not by a run.
constexpr int kItemTeachStages[] = {16, 17};

}  // namespace

// --- run search ----------------------------------------------------------------------------------

Run Board::getColChain(int start) const { return runAt(start, true); }

Run Board::getRowChain(int start) const { return runAt(start, false); }

// Walks out from start, first left (or down), then right (or up), while the neighbours share
// its image and still play in this pass; bars do not stop a run. `at` gives the piece that
// stands in a cell.
template <class PieceAt>
Run Board::walkRun(int start, bool horizontal, PieceAt at) const {
  Run out;
  if (hidden(start)) return out;
  out.push_back(start);
  const int image = at(start).image;
  auto joins = [&](int cell) {
    const Piece& p = at(cell);
    return p.image == image && !p.marked && !p.ignore && !hidden(cell);
  };
  const int row = rowOf(start);
  const int col = colOf(start);
  const int step = horizontal ? 1 : width_;
  const int before = horizontal ? col : row;
  const int after = (horizontal ? width_ - 1 - col : height_ - 1 - row);
  for (int k = 1, cell = start - step; k <= before && joins(cell); ++k, cell -= step) out.push_back(cell);
  for (int k = 1, cell = start + step; k <= after && joins(cell); ++k, cell += step) out.push_back(cell);
  return out;
}

// With a swap given, the run is found as if its two pieces stood in each other's cells.
Run Board::runAt(int start, bool horizontal, int swapA, int swapB) const {
  if (swapA == kNoCell) return walkRun(start, horizontal, [&](int cell) -> const Piece& { return pieces_[cell]; });
  return walkRun(start, horizontal, [&](int cell) -> const Piece& {
    return pieces_[cell == swapA ? swapB : cell == swapB ? swapA : cell];
  });
}

// --- one detection pass ------------------------------------------------------------------------

bool Board::isSwappedPiece(int cell) const {
  const uint32_t id = pieces_[cell].id;
  return id != 0 && (id == touchedPiece || id == targetPiece);
}

void Board::checkAndRemoveChain() {
  for (Piece& p : pieces_) p.ignore = false;
  bool found = false;
  for (int i = 0; i < cells(); ++i) {
    const Piece& s = pieces_[i];
    if (s.empty() || s.marked || s.ignore || hidden(i) || isObstacleStart(s.mode)) continue;
    const Run across = getColChain(i);
    const Run down = getRowChain(i);
    const bool vertical = !(across.size() > down.size());
    const Run& run = vertical ? down : across;
    if (run.size() < 3) continue;
    verticalRun = vertical;
    if (std::all_of(run.begin(), run.end(), [&](int k) { return pieces_[k].mode == DisplayMode::Lock; })) continue;
    ++ComboCount;
    handleRun(run);
    found = true;
  }
  if (found) emit(BoardEventKind::RunsFound, kNoCell, kNoCell, ComboCount);
  if (!exploding()) removeCrush();
}

void Board::handleRun(const Run& run) {
  const bool swappedInRun = std::any_of(run.begin(), run.end(), [&](int k) { return isSwappedPiece(k); });
  if (run.size() >= 5) {
    for (int k : run) {
      if (!isSwappedPiece(k)) {
        markRemove(k);
        continue;
      }
      TotolScore += kHolyLightScore;
      if (setSpriteDisplayMode(k, DisplayMode::HolyLight, run) != kNoCell) markRemove(k);
    }
    removeCrushWall(run, verticalRun);
    runTeachHook();
    if (swappedInRun) return;
  } else if (makeCrossAt(run)) {
    return;
  }
  markPlainRun(run);
  if (swappedInRun) return;
  // A cascade run: the special piece goes to its last piece (right or top end).
  if (run.size() >= 5) {
    TotolScore += kHolyLightScore;
    setSpriteDisplayMode(run.back(), DisplayMode::HolyLight, run);
  } else if (run.size() == 4) {
    TotolScore += kStripeScore;
    setSpriteDisplayMode(run.back(), stripeMode(), run);
  }
}

// A piece of the run that also has a long run the other way becomes a cross.
bool Board::makeCrossAt(const Run& run) {
  for (int e : run) {
    const Run across = getColChain(e);
    const Run down = getRowChain(e);
    if (across.size() < 3 || down.size() < 3) continue;
    if (pieces_[e].mode == DisplayMode::Lock) return false;
    TotolScore += kCrossScore;
    int converted = setSpriteDisplayMode(e, DisplayMode::Cross, across);
    if (converted != kNoCell && !pieces_[converted].shown) {
      pieces_[converted].shown = true;
      converted = setSpriteDisplayMode(e, DisplayMode::Cross, down);
    }
    const int cross = converted != kNoCell ? converted : e;
    if (!pieces_[cross].shown) emit(BoardEventKind::ModeEffect, cross);
    pieces_[cross].shown = true;
    for (int p : across)
      if (p != cross) markRemove(p);
    for (int p : down)
      if (p != cross) markRemove(p);
    removeCrushWall(across, true);
    removeCrushWall(down, false);
    runTeachHook();
    return true;
  }
  return false;
}

// A vertical run of four makes a row-clearing piece, a horizontal run a column-clearing one.
DisplayMode Board::stripeMode() const { return verticalRun ? DisplayMode::Horizontal : DisplayMode::Vertical; }

void Board::markPlainRun(const Run& run) {
  for (int k : run) {
    if (run.size() >= 4 && isSwappedPiece(k)) {
      TotolScore += kStripeScore;
      if (setSpriteDisplayMode(k, stripeMode(), run) != kNoCell) markRemove(k);
    } else {
      markRemove(k);
    }
  }
  removeCrushWall(run, verticalRun);
  runTeachHook();
}

void Board::runTeachHook() {
  if (IsGameTeach && ComboCount == 2 && std::find(std::begin(kItemTeachStages), std::end(kItemTeachStages),
                                                  StageNum) == std::end(kItemTeachStages))
    emit(BoardEventKind::TeachStep);
}

// A vertical run hits the bars above its pieces, a horizontal one the bars right of them.
void Board::removeCrushWall(const Run& run, bool horizontalBars) {
  for (int k : run) {
    Bar& bar = horizontalBars ? hBars_[k] : vBars_[k];
    if (!bar.present) continue;
    if (bar.count < 2) {
      bar = Bar{};
      emit(BoardEventKind::BarRemoved, k, kNoCell, horizontalBars);
    } else {
      --bar.count;
      emit(BoardEventKind::BarHit, k, kNoCell, horizontalBars);
    }
  }
}

// --- conversion and marking ----------------------------------------------------------------------

void Board::convert(int cell, DisplayMode mode) {
  Piece& p = pieces_[cell];
  p.ignore = true;
  p.marked = false;
  p.mode = mode;
  emit(BoardEventKind::Converted, cell, kNoCell, static_cast<int>(mode));
}

int Board::setSpriteDisplayMode(int cell, DisplayMode mode, const Run& run) {
  if (pieces_[cell].mode == DisplayMode::Normal) {
    convert(cell, mode);
    return kNoCell;
  }
  for (int k : run) {
    if (pieces_[k].mode == DisplayMode::Normal) {
      convert(k, mode);
      return k;
    }
  }
  // No plain piece to carry the special: its stand-in is hidden and callers test that.
  pieces_[run.back()].shown = false;
  return run.back();
}

// A stripe sets off the special pieces and obstacles on its line; plain pieces on it are
// only taken and hit nothing.
void Board::markLine(int cell, bool column) {
  const int row = rowOf(cell);
  const int col = colOf(cell);
  const int count = column ? height_ : width_;
  for (int k = 0; k < count; ++k) {
    const int i = column ? cellOf(k, col) : cellOf(row, k);
    Piece& p = pieces_[i];
    if (p.empty() || i == cell) continue;
    if (p.mode != DisplayMode::Normal || hidden(i))
      markRemove(i);
    else
      p.marked = true;
  }
}

void Board::markRemove(int cell) {
  Piece& p = pieces_[cell];
  if (p.empty() || hidden(cell) || p.marked || p.ignore || p.mode == DisplayMode::BlackHole) return;
  p.marked = true;
  switch (p.mode) {
    case DisplayMode::Vertical:
      TotolScore += kMarkScore;
      markLine(cell, true);
      break;
    case DisplayMode::Horizontal:
      TotolScore += kMarkScore;
      markLine(cell, false);
      break;
    case DisplayMode::Cross:
      TotolScore += kMarkScore;
      markLine(cell, true);
      markLine(cell, false);
      break;
    case DisplayMode::HolyLight:
      TotolScore += kMarkScore;
      explodeColour(cell, p.image, 100);
      break;
    case DisplayMode::Lock:
      TotolScore += kMarkScore;
      if (activeItem_ == kHammer) break;
      p.marked = false;
      p.mode = DisplayMode::Normal;
      emit(BoardEventKind::ModeSet, cell, kNoCell, static_cast<int>(DisplayMode::Normal));
      emit(BoardEventKind::LockBroken, cell);
      break;
    case DisplayMode::Block:
      TotolScore += kMarkScore;
      if (activeItem_ != kHammer) checkBlockCrush(cell);
      break;
    case DisplayMode::Machine:
      TotolScore += kMarkScore;
      p.marked = false;
      checkMonsterMachineCrush(cell);
      break;
    default: checkBlockNode(cell); break;
  }
}

// --- removal -------------------------------------------------------------------------------------

void Board::removeCrush() {
  bool beams = false;
  for (int i = 0; i < cells(); ++i) {
    Piece& p = pieces_[i];
    if (p.empty() || !p.marked || p.leaving) continue;
    oweGravity();
    const DisplayMode mode = p.mode;
    beams = beams || mode == DisplayMode::Horizontal || mode == DisplayMode::Vertical || mode == DisplayMode::Cross;
    // A meteor block goes at once, without animation; any other piece shrinks away plain.
    if (p.image == kMeteorImageIndex) {
      emit(BoardEventKind::Removed, i, kNoCell, static_cast<int>(mode));
      p.leaving = true;
      pieceLeft(i);
      continue;
    }
    p.mode = DisplayMode::Normal;
    p.leaving = true;
    emit(BoardEventKind::Removed, i, kNoCell, static_cast<int>(mode));
  }
  if (beams) emit(BoardEventKind::BeamsFired);
}

void Board::pieceLeft(int cell) {
  Piece& p = pieces_[cell];
  if (p.empty() || !p.leaving) return;
  const int image = p.image;
  if (image >= 0 && image < kTargetCount) {
    if (remainingTargets[image] > 0) --remainingTargets[image];
    if (initialTargets[image] > 0) TotolScore += kPieceScore * ComboCount;
  }
  if (p.id == touchedPiece) touchedPiece = 0;
  p = Piece{};
  emit(BoardEventKind::Left, cell, kNoCell, image);
}

void Board::finishLeaving() {
  for (int i = 0; i < cells(); ++i)
    if (pieces_[i].leaving) pieceLeft(i);
}

}  // namespace klrules
