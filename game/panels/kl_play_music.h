#pragma once
// The one door to sound: background music and effects by number (the effects' numbers are
// in game/data/game_constants.h, since the board plays them too), gated by the player's music
// and sound switches (kldata::isPlayMusic and isPlaySound).
#include "game/data/game_constants.h"

// Music numbers.
inline constexpr int C_MUSIC_MAP = 0;
inline constexpr int C_MUSIC_GAME = 1;

class KLPlayMusic {
 public:
  // Preloads every music and effect file, once at start-up.
  static void init();

  static void playMusic(int number);
  static void playMusic(const char* file);
  static void stopMusic();

  static void playEffect(int number);
  static void playEffect(const char* file);
  static void stopEffect();

  // The file of a music or effect number, or null for a number without sound.
  static const char* musicFile(int number);
  static const char* effectFile(int number);
};
