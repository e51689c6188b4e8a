#pragma once
// Numbers of the game that more than one place needs, named once below every layer.

// The stages compiled into the game.
inline constexpr int kStageCount = 120;

// Points of the board's rules.
inline constexpr int kHolyLightScore = 800;  // a colour piece made
inline constexpr int kCrossScore = 500;      // a cross made
inline constexpr int kStripeScore = 200;     // a stripe made
inline constexpr int kMarkScore = 100;       // a special piece, lock, meteor or machine set off or hit
inline constexpr int kPieceScore = 20;       // a target piece removed, times the combo

// The one stage whose hidden pieces fall out of its holes whatever surrounds them.
inline constexpr int kOpenHolesStage = 47;

// Sound effects the board plays, by the audio module's numbers. A run plays
// kEffectRunBase + its combo, the combo counted up to kLoudestCombo (108 is silent).
inline constexpr int kEffectCrush = 3;        // a special piece made
inline constexpr int kEffectPieceGone = 4;
inline constexpr int kEffectHolyLight = 7;
inline constexpr int kEffectLineExplode = 8;  // stripes' beams
inline constexpr int kEffectBlockHit = 9;     // a meteor or a bar hit
inline constexpr int kEffectMachine = 15;
inline constexpr int kEffectBlockBoom = 16;   // a lock breaks
inline constexpr int kEffectTaiBangLe = 19;
inline constexpr int kEffectZhenBuCuo = 20;
inline constexpr int kEffectRunBase = 100;
inline constexpr int kLoudestCombo = 8;
