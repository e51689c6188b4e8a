#pragma once
// How a stage lays out its board: the 15-integer stage row, the values of its cell-kind
// matrix and the sizes every board shares. Matrices are stored row by row, bottom row first:
// the cell at row r, column c is index r * width + c.
#include "game/rules/piece_kinds.h"

// Values of a stage's cell-kind matrix.
enum class CellKind : int {
  Plain = 0,
  Locked = 1,
  Hole = 2,  // not part of the playing area; its piece is hidden
  Meteor = 4,
  BlackHole = 5,
  Machine = 6,
  Fixed = 7,  // a cell whose hidden piece never moves
  EmptyStart = 10,
};

// Positions in the 15-integer stage row; the removal targets follow, one per piece image 0..8.
enum StageRowField : int {
  MoveLimitField = 0,
  ThreeStarScoreField = 1,
  ColourCountField = 2,
  WidthField = 3,
  HeightField = 4,
  LockIntervalField = 5,
  FirstTargetField = 6,
};

inline constexpr int kStageRowSize = 15;
inline constexpr int kTargetCount = 9;  // images 0..7 are colours, 8 the meteor block
inline constexpr int kMeteorImage = kMeteorImageIndex;
inline constexpr int kMaxBoardSide = 9;
inline constexpr int kMaxCells = kMaxBoardSide * kMaxBoardSide;
