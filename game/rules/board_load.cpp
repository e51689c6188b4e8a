// Loading a board from a stage.
#include <algorithm>

#include "game/rules/board.h"

namespace klrules {

// The size and null tests come first because the loop below relies on them to index the matrices.
// Only the first problem found is reported.
std::string setupError(const StageSetup& s, int stage) {
  const std::string at = "stage " + std::to_string(stage) + ": ";
  if (s.width < 1 || s.width > kMaxBoardSide || s.height < 1 || s.height > kMaxBoardSide)
    return at + "board size " + std::to_string(s.width) + " x " + std::to_string(s.height) + " is outside 1 to " +
           std::to_string(kMaxBoardSide);
  if (!s.targets || !s.cellKinds || !s.hBars || !s.vBars || !s.initialPieces) return at + "a stage matrix is missing";
  if (s.colourCount < 1 || s.colourCount > kColourImages)
    return at + std::to_string(s.colourCount) + " colours, expected 1 to " + std::to_string(kColourImages);
  for (int i = 0; i < s.width * s.height; ++i) {
    const int image = s.initialPieces[i];
    // -1 leaves the colour to the dice. An EmptyStart cell may hold any number, since initStage
    // never reads its piece.
    if (static_cast<CellKind>(s.cellKinds[i]) == CellKind::EmptyStart || (image >= -1 && image < kColourImages))
      continue;
    return at + "initial piece " + std::to_string(image) + " at row " + std::to_string(i / s.width) + ", column " +
           std::to_string(i % s.width) + " is no colour";
  }
  return {};
}

StageSetup stageSetup(const int* row, const int* cellKinds, const int* hBars, const int* vBars,
                      const int* initialPieces) {
  StageSetup s;
  s.width = row[WidthField];
  s.height = row[HeightField];
  s.stageScore = row[ThreeStarScoreField];
  s.moveCount = row[MoveLimitField] + 1;
  s.colourCount = row[ColourCountField];
  s.lockInterval = row[LockIntervalField];
  // Points into the row rather than copying it, so the row must live until initStage has read the
  // targets.
  s.targets = row + FirstTargetField;
  s.cellKinds = cellKinds;
  s.hBars = hBars;
  s.vBars = vBars;
  s.initialPieces = initialPieces;
  return s;
}

void Board::initStage(const StageSetup& s, Dice& dice) {
  // The size comes first: cells() multiplies these two, and the loops below run on it.
  width_ = s.width;
  height_ = s.height;
  StageScore = s.stageScore;
  MoveCount = s.moveCount;
  colourCount = s.colourCount;
  lockInterval = s.lockInterval;
  IsGameTeach = s.tutorial;
  hint_.clear();
  blackHoles_.clear();
  machines_.clear();
  setNeedToRemoveArray(s.targets);
  for (int i = 0; i < cells(); ++i) {
    // All kinds are set before any piece is made, because newPiece asks hidden(), which reads
    // them.
    kinds_[i] = static_cast<CellKind>(s.cellKinds[i]);
    // On a board 9 wide, cell 20 is row 2, column 2.
    rowOf_[i] = static_cast<int8_t>(i / width_);
    colOf_[i] = static_cast<int8_t>(i % width_);
  }

  // Row by row: the cell's piece (its colour drawn when the stage leaves it open), then its bars.
  for (int i = 0; i < cells(); ++i) {
    // An empty start cell takes neither a dice draw nor an id. Open colours are drawn here in cell
    // order and black-hole counts only in the later loop, so reordering changes the board the same
    // dice produce.
    pieces_[i] = kinds_[i] == CellKind::EmptyStart ? Piece{} : newPiece(i, s.initialPieces[i], dice);
    hBars_[i] = Bar{s.hBars[i] == 1, 2};
    vBars_[i] = Bar{s.vBars[i] == 1, 2};
  }
  // Then the obstacles the cell kinds make, in cell order.
  for (int i = 0; i < cells(); ++i) {
    // The obstacle is laid over the piece made above, which keeps its id. A locked piece also
    // keeps its colour, while the other obstacles replace the image.
    Piece& p = pieces_[i];
    if (p.empty()) continue;
    switch (kinds_[i]) {
      case CellKind::Meteor:
        p.mode = DisplayMode::Block;
        p.image = kMeteorImageIndex;
        p.count = 3;
        break;
      case CellKind::Locked: p.mode = DisplayMode::Lock; break;
      case CellKind::Machine:
        p.mode = DisplayMode::Machine;
        p.image = kMachineImageIndex;
        p.count = 3;
        machines_.push_back(i);
        break;
      case CellKind::BlackHole:
        p.mode = DisplayMode::BlackHole;
        p.image = kBlackHoleImageIndex;
        p.count = dice.rand(3, 5);
        blackHoles_.push_back(i);
        break;
      default: break;
    }
  }
}

void Board::setNeedToRemoveArray(const int* targets) {
  for (int i = 0; i < kTargetCount; ++i) {
    remainingTargets[i] = targets[i];
    initialTargets[i] = targets[i];
    BossHP += targets[i];
  }
}

// Images without a target, kNoImage among them, count as 0 wanted.
int Board::getNeedToRemoveSprite(int image) const {
  return image >= 0 && image < kTargetCount ? remainingTargets[image] : 0;
}

// New pieces lean towards the colours still wanted, less and less as the stages go on.
void Board::setDropRandNum() {
  // The upper bounds are inclusive: stage 15 still gets 30, stage 16 gets 15, and from stage 36 on
  // it is 1.
  if (StageNum <= 15)
    dropBias = 30;
  else if (StageNum <= 20)
    dropBias = 15;
  else if (StageNum <= 25)
    dropBias = 10;
  else if (StageNum <= 30)
    dropBias = 8;
  else if (StageNum <= 35)
    dropBias = 3;
  else
    dropBias = 1;
}

// With 5 colours, an open image is drawn from 0 to 4. Ids start at 1 and go up with each piece
// made, which leaves 0 free to mean no piece.
Piece Board::newPiece(int cell, int image, Dice& dice) {
  Piece p;
  p.image = image == kNoImage ? dice.rand(0, colourCount - 1) : image;
  p.shown = !hidden(cell);
  p.id = nextId_++;
  return p;
}

int Board::cellOfId(uint32_t id) const {
  // An empty cell's default piece also has id 0, so 0 is answered before the search.
  if (id == 0) return kNoCell;
  for (int i = 0; i < cells(); ++i)
    if (pieces_[i].id == id && !pieces_[i].empty()) return i;
  return kNoCell;
}

void Board::emit(BoardEventKind kind, int cell, int other, int value, float seconds) {
  // Only appends, so events keep their order and pile up until clearEvents.
  events_.push_back(BoardEvent{kind, cell, other, value, seconds});
}

}  // namespace klrules
