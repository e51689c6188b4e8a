#pragma once
// The stage being edited. It lives for the whole process: leaving the editor for a test play
// and coming back finds every value, the matrices and the grid as they were.
#include <array>
#include <vector>

#include "game/board/stage_tables.h"

struct EditorStageData {
  bool started = false;  // the start values are set (KLStageEdit::initStaticDate)
  int stage = 0;
  int moves = 0;
  int score = 0;
  int colours = 0;
  int width = 0;
  int height = 0;
  int lockInterval = 0;
  std::array<int, kTargetCount> targets{};
  // The palette entry (image 0..8) that paints, or -1 while a cell kind paints.
  int selectedMonster = -1;
  // The four matrices of the grid, bottom row first, made for matrixWidth x matrixHeight
  // (none before the first Build). The test play's board reads them while it runs.
  int matrixWidth = 0;
  int matrixHeight = 0;
  std::vector<int> cellKinds, hBars, vBars, initialPieces;
};

extern EditorStageData editorStageData;
