#pragma once
// The sandbox: one screen that shows the whole drawing pipeline at once —
// the eight monsters, the special pieces and obstacles, clipping both ways,
// particles, text effects, the digit font and a button. It is the
// program's first scene until the real ones exist.
#include "engine/core/scene.h"

namespace app {

// Loads the atlases it needs.
eng::Scene* createSandboxScene();

// Where the sandbox puts things, in design points, for tests that look.
inline constexpr float kMonsterRowY = 730;
inline constexpr float monsterX(int colour) { return 240 + (colour - 3.5f) * 57; }
inline constexpr float kButtonX = 240, kButtonY = 70;

}  // namespace app
