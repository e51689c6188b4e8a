#pragma once
// The board-only play mode: one stage's board on the game's background with the test-play
// HUD over it, played with the mouse, without the controller and panels around it.
#include <string>

#include "engine/core/scene.h"

namespace app {

// Null with a one-line message in error when the stage cannot be loaded. The HUD's
// "上一关" and "下一关" replace the running scene with the board of that stage.
eng::Scene* createBoardScene(int stage, std::string& error);

}  // namespace app
