/*
 * Turns a stage's five integer arrays into named text lines in one pass.
 */
#include "game/editor/stage_export.h"

std::array<StageLine, kStageArrayCount> stageLines(int stage, const int* row, const int* cellKinds,
                                                   const int* hBars, const int* vBars, const int* pieces) {
  const int cells = row[WidthField] * row[HeightField];
  // The position here also picks the name through stageArrayName, so both orders must agree.
  const int* const arrays[kStageArrayCount] = {row, cellKinds, hBars, vBars, pieces};
  std::array<StageLine, kStageArrayCount> lines;
  for (int a = 0; a < kStageArrayCount; ++a) {
    lines[a].key = stageArrayName(stage, a);
    lines[a].text = stageArrayLine(lines[a].key, arrays[a], a == 0 ? kStageRowSize : cells);
  }
  return lines;
}
