#pragma once
// The stage-table text of an edited stage: its five lines, exactly as the stage files hold
// them (stageArrayLine).
#include <array>
#include <string>

#include "game/board/stage_tables.h"

struct StageLine {
  std::string key;  // the array's name, under which the store keeps the line
  std::string text;
};
// The five lines of a stage, in table order: the stage row, cell kinds, horizontal bars,
// vertical bars, initial pieces. The matrices hold row[WidthField] x row[HeightField] values.
std::array<StageLine, kStageArrayCount> stageLines(int stage, const int* row, const int* cellKinds,
                                                   const int* hBars, const int* vBars, const int* pieces);
