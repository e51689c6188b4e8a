#pragma once
// What a rule call did, in the order it did it: the list a view plays as animations and
// sounds, and a player or a test reads as the outcome of a move. Cells are indices
// (row * width + column); `other` and `value` mean what each kind says.
#include <cstdint>

namespace klrules {

enum class BoardEventKind : uint8_t {
  // --- a move ----------------------------------------------------------------------------
  Swapped,      // cell and other exchanged their pieces: the move is taken
  SwapRefused,  // cell and other swap there and back: no run, no move
  SwapIdle,     // the drag led off the board: no swap, the touch is spent
  // --- detection and removal -------------------------------------------------------------
  RunsFound,   // a detection pass found runs; value: ComboCount after them
  Converted,   // cell became a special piece (value: its mode), with the conversion effect
  ModeSet,     // cell's piece took mode `value` without an effect
  ModeEffect,  // the conversion effect alone, at cell
  TeachStep,   // the tutorial moves on
  Removed,     // cell's piece starts to leave; value: the mode it had (stripes fire beams)
  BeamsFired,  // a removal pass fired beams (one sound for all)
  Left,        // cell's piece has gone (value: its image); the cell is empty
  // --- obstacles -------------------------------------------------------------------------
  LockBroken,        // cell's lock broke; the piece stays, free
  MeteorHit,         // cell's meteor took a hit; value: hits left
  MachineHit,        // cell's machine took a hit
  MachineRecharged,  // cell's machine fired and is full again
  BarHit,            // the bar of cell took a hit; value 1: the bar on its top edge, 0: its right edge
  BarRemoved,        // and went
  HoleShrinks,       // cell's black hole starts to move
  HoleJumps,         // the black hole of cell swallowed the piece of other and stands there now
  HoleGrows,         // cell's black hole shows again
  // --- colour explosions and items -------------------------------------------------------
  Explosion,   // cell's piece sends a colour explosion (the streaks follow)
  Streak,      // a streak flies from cell to other; value: the colour
  IdleStreak,  // the explosion found nothing to take
  Exploded,    // the explosion has set off all it takes
  ItemStarted, // the item `value` is applied to cell
  ItemUsed,    // the item has acted and is used up
  ColourItem,  // the start-of-stage colour item flies to cell (-1: no piece to take it)
  // --- gravity ---------------------------------------------------------------------------
  Gravity,   // a gravity pass ran (it waits a frame even when nothing moved)
  Fell,      // cell's piece moved down (or slid diagonally) into other
  Spawned,   // a new piece of image `value` drops into cell from above the board
  Replaced,  // the reshuffle put a new piece of image `value` into cell
  // --- the turn and the stage ------------------------------------------------------------
  Praise,          // a counted move ended; value: its ComboCount
  NoMoves,         // no swap makes a run: the host shows its animation and then reshuffles
  Hinted,          // the hint run changed
  TargetsDone,     // ShowTime: bonus time is up to the host
  BonusStreak,     // bonus time: after `seconds` a streak reaches cell
  BonusConverted,  // cell's piece became mode `value` for bonus time
  BonusEnds,       // bonus time's special pieces go off after `seconds`
  MovesOut,        // GameOver: no move left, targets open
  StageOver,       // bonus time has ended
};

struct BoardEvent {
  BoardEventKind kind;
  int cell = -1;
  int other = -1;
  int value = 0;
  float seconds = 0;
  bool operator==(const BoardEvent&) const = default;
};

}  // namespace klrules
