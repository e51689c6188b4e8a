#pragma once
// The board's sound hook: it plays its effects by number (game/data/game_constants.h) through
// whatever player the program installs. The audio module installs itself as the program
// starts, so the board needs nothing above it; a program without one is silent.

using BoardEffectPlayer = void (*)(int effect);

// Installed once for the process, before anything plays, and kept through engine resets:
// nothing it points at is state that a reset clears.
// True, so that a file can install it in a constant's initialiser.
bool setBoardEffectPlayer(BoardEffectPlayer player);
void playBoardEffect(int effect);
