#pragma once

// The 120 stages compiled into the game. Each stage is five constant arrays, held in the stage
// files exactly as the stage editor exports them: the 15-integer stage row and four width x
// height cell matrices, stored row by row with the bottom row first (index row * width + column).
#include <string>
#include <string_view>

#include "game/data/game_constants.h"
#include "game/rules/stage_layout.h"

// A stage's five arrays are named "STAGE", the stage number and these, in this order: the
// stage row, the cell kinds, the horizontal bars, the vertical bars, the initial pieces.
inline constexpr int kStageArrayCount = 5;
inline constexpr std::string_view kStageArrayPrefix = "STAGE";
inline constexpr std::string_view kStageArraySuffixes[kStageArrayCount] = {"", "MATRIX", "WALLMATRIXH", "WALLMATRIXV",
                                                                           "SPRITEMATRIX"};
inline std::string stageArrayName(int stage, int array) {
    return std::string(kStageArrayPrefix) + std::to_string(stage) + std::string(kStageArraySuffixes[array]);
}

// The line that defines one array of `count` values in a stage file, and that the editor
// exports: "static const int STAGE1[15] = {20,1000,6,7,7,5,10,0,0,0,0,0,0,0,0,};".
inline std::string stageArrayLine(const std::string& name, const int* values, int count) {
    std::string line = "static const int " + name + "[" + std::to_string(count) + "] = {";
    for (int i = 0; i < count; ++i) line += std::to_string(values[i]) + ",";
    return line + "};";
}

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
