#pragma once
// How long the board's view plays each phase of a turn, in seconds. The view animates with
// these, and a board played without a view counts its clock with them, so that a timed stage
// fits as many moves off screen as on it.

namespace klrules {

inline constexpr float kSwapSeconds = 0.2f;       // each way; a refused swap goes there and back
inline constexpr float kLeaveSeconds = 0.3f;      // a removed piece shrinks away
inline constexpr float kFallSeconds = 0.2f;       // whatever the distance
inline constexpr float kStreakSeconds = 1.0f;     // a colour explosion's flight
inline constexpr float kHoleSeconds = 0.7f;       // a black hole shrinks, and grows again
inline constexpr float kItemSeconds = 0.8f;       // an item's animation before it acts
inline constexpr float kLockShakeSeconds = 0.5f;  // a breaking lock shakes its piece
inline constexpr float kBonusSquashSeconds = 0.4f;
inline constexpr float kColourItemSeconds = 2.4f;  // the start-of-stage colour item's flight
inline constexpr float kReshuffleSettleSeconds = 1.4f;
// Without a host the board waits this long before it reshuffles or starts bonus time.
inline constexpr float kHostPauseSeconds = 1.0f;

// The reshuffle runs in a wave from cell 0: a cell's old piece leaves after this long, and
// its new one grows in place and settles kReshuffleSettleSeconds later.
inline constexpr float reshuffleSeconds(int cell) { return cell * 0.01f + 0.2f; }

}  // namespace klrules
