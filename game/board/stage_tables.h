#pragma once

// The 120 stages compiled into the game. Each stage is five constant arrays in the shape the
// stage editor exports: the 15-integer stage row and four width x height cell matrices, stored
// row by row with the bottom row first (index row * width + column).

// Values of a stage's cell-kind matrix.
enum class CellKind : int {
    Plain = 0,
    Locked = 1,
    Hole = 2,
    Meteor = 4,
    BlackHole = 5,
    Machine = 6,
    Fixed = 7,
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

inline constexpr int kStageCount = 120;
inline constexpr int kStageRowSize = 15;
inline constexpr int kTargetCount = 9;   // images 0..7 are colours, 8 the meteor block
inline constexpr int kMeteorImage = 8;
inline constexpr int kMaxBoardSide = 9;

// Indexed by stage - 1.
extern const int* const stageTable[kStageCount];
extern const int* const matrixTable[kStageCount];
extern const int* const wallHTable[kStageCount];
extern const int* const wallVTable[kStageCount];
extern const int* const spriteTable[kStageCount];

// The five arrays of one stage; every pointer is null for a stage outside 1..kStageCount.
struct StageArrays {
    const int* row = nullptr;
    const int* cellKinds = nullptr;
    const int* hBars = nullptr;
    const int* vBars = nullptr;
    const int* pieces = nullptr;
};

// The stage row of a stage 1..kStageCount, or null for any other number.
const int* stageRow(int stage);
StageArrays stageArrays(int stage);
