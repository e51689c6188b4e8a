#pragma once
// The one door to sound: background music and effects by number, gated by the player's
// music and sound switches (KLMapScene::isPlayMusic and isPlaySound).

// Music numbers.
inline constexpr int C_MUSIC_MAP = 0;
inline constexpr int C_MUSIC_GAME = 1;

// Effect numbers; the run sounds follow as 100 + chain count (101 ... 107).
inline constexpr int C_EFFECT_CRUSH = 3;
inline constexpr int C_EFFECT_ACTION = 4;
inline constexpr int C_EFFECT_BUTTEN = 5;
inline constexpr int C_EFFECT_HOLYLIGHT = 7;
inline constexpr int C_EFFECT_LINEEXPLOER = 8;
inline constexpr int C_EFFECT_BLOCKHIT = 9;
inline constexpr int C_EFFECT_GAMEOVER = 14;
inline constexpr int C_EFFECT_MACHINE = 15;
inline constexpr int C_EFFECT_BLOCKBOOM = 16;
inline constexpr int C_EFFECT_GAMEWIN = 18;
inline constexpr int C_EFFECT_TAIBANGLE = 19;
inline constexpr int C_EFFECT_ZHENBUCUO = 20;
inline constexpr int C_EFFECT_CRUSHSOUND1 = 101;
inline constexpr int C_EFFECT_CRUSHSOUND7 = 107;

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
