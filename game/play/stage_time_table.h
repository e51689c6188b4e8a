#pragma once
// The clock of the timed stages (isTimedStage, game/data/game_constants.h): every fifth stage is
// played against time instead of moves.
#include "game/data/game_constants.h"

inline constexpr int kTimedStageCount = kStageCount / kTimedStageEvery;

// Seconds on the clock, indexed by stage / 5 - 1.
extern const int stageTimeTable[kTimedStageCount];

// The clock of a timed stage in seconds; 0 for any other stage.
int stageTimeLimit(int stage);
