#pragma once
// The clock of the timed stages: every fifth stage is played against time instead of moves.

inline constexpr int kTimedStageCount = 24;

// Seconds on the clock, indexed by stage / 5 - 1.
extern const int stageTimeTable[kTimedStageCount];

// Stages 5, 10, ... 120.
bool isTimedStage(int stage);

// The clock of a timed stage in seconds; 0 for any other stage.
int stageTimeLimit(int stage);
