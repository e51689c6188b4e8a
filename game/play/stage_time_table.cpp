/*
 * Holds the clocks of the timed stages.
 */
#include "game/play/stage_time_table.h"

const int stageTimeTable[kTimedStageCount] = {
    60, 90, 80, 75, 70, 85,     // 5 .. 30
    90, 90, 100, 90, 80, 90,    // 35 .. 60
    115, 90, 70, 100, 110, 120, // 65 .. 90
    110, 75, 90, 80, 80, 60,    // 95 .. 120
};

// Stage 35 reads index 35 / 5 - 1 = 6: 90 seconds.
int stageTimeLimit(int stage) { return isTimedStage(stage) ? stageTimeTable[stage / kTimedStageEvery - 1] : 0; }
