#pragma once
// Numbers of the game that more than one place needs, named once below every layer.

// The stages compiled into the game.
inline constexpr int kStageCount = 120;

// Every fifth stage (5, 10, ... 120) is played against a clock: the board counts no moves and
// leaves the end to it.
inline constexpr int kTimedStageEvery = 5;
constexpr bool isTimedStage(int stage) { return stage >= 1 && stage <= kStageCount && stage % kTimedStageEvery == 0; }

// The magic doors stand after these stages (the highest stage passed when one blocks the way).
inline constexpr int kMagicDoorCount = 2;
inline constexpr int kMagicDoorStages[kMagicDoorCount] = {39, 79};

// Stamina: the bar's top, one point back every so many seconds, and what a stage's start takes.
inline constexpr int kStaminaCap = 25;
inline constexpr int kStaminaSecondsPerPoint = 600;
inline constexpr int kStageStaminaCost = 5;

// The seven-day sign-in cycle and the seven days of daily tasks.
inline constexpr int kSignInDays = 7;
inline constexpr int kTaskDays = 7;

// The most of one item the two purchase panels sell at once.
inline constexpr int kMaxPurchaseCount = 10;

// Points of the board's rules.
inline constexpr int kHolyLightScore = 800;  // a colour piece made
inline constexpr int kCrossScore = 500;      // a cross made
inline constexpr int kStripeScore = 200;     // a stripe made
inline constexpr int kMarkScore = 100;       // a special piece, lock, meteor or machine set off or hit
inline constexpr int kPieceScore = 20;       // a target piece removed, times the combo

// The one stage whose hidden pieces fall out of its holes whatever surrounds them.
inline constexpr int kOpenHolesStage = 47;

// Sound effects by the audio module's numbers, which the board plays through its hook. A run
// plays kEffectRunBase + its combo, the combo counted up to kLoudestCombo (108 is silent).
inline constexpr int C_EFFECT_CRUSH = 3;   // a special piece made
inline constexpr int C_EFFECT_ACTION = 4;  // a piece gone
inline constexpr int C_EFFECT_BUTTEN = 5;
inline constexpr int C_EFFECT_HOLYLIGHT = 7;
inline constexpr int C_EFFECT_LINEEXPLOER = 8;  // stripes' beams
inline constexpr int C_EFFECT_BLOCKHIT = 9;     // a meteor or a bar hit
inline constexpr int C_EFFECT_GAMEOVER = 14;
inline constexpr int C_EFFECT_MACHINE = 15;
inline constexpr int C_EFFECT_BLOCKBOOM = 16;  // a lock breaks
inline constexpr int C_EFFECT_GAMEWIN = 18;
inline constexpr int C_EFFECT_TAIBANGLE = 19;
inline constexpr int C_EFFECT_ZHENBUCUO = 20;
inline constexpr int kEffectRunBase = 100;
inline constexpr int kLoudestCombo = 8;
inline constexpr int C_EFFECT_CRUSHSOUND1 = kEffectRunBase + 1;
inline constexpr int C_EFFECT_CRUSHSOUND7 = kEffectRunBase + 7;
