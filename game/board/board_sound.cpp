/*
 * Keeps one process-wide player and forwards effect numbers to it.
 */
#include "game/board/board_sound.h"

namespace {
// Constant initialisation comes before any dynamic initialiser, so an early install is not
// overwritten.
constinit BoardEffectPlayer gPlayer = nullptr;
}  // namespace

bool setBoardEffectPlayer(BoardEffectPlayer player) {
  gPlayer = player;
  return true;
}

void playBoardEffect(int effect) {
  if (gPlayer) gPlayer(effect);
}
