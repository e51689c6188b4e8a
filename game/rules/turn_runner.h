#pragma once
// A rules board played as its view plays it, without one. Each event that the view animates
// keeps the board waiting for as many 1/60 s frames as the animation lasts (turn_timing.h),
// and where the view calls the board back when an animation ends (a piece has gone, the
// streaks have landed, a black hole has moved), this calls it back on that frame. The board's
// loop takes its step on the frame the view's would, so a play made here and the same play on
// screen reach the same board on the same frame; the playtest and the tests play this way.
//
// A frame runs as the engine runs one: first the animations that end in it, then the board's
// step, then the timers that fire in it.
#include <array>
#include <functional>
#include <vector>

#include "game/rules/board.h"

namespace klrules {

// Frames of 1/60 s until an animation of `seconds` has ended, counted as the engine's actions
// count their time.
int framesFor(float seconds);

class TurnRunner {
 public:
  TurnRunner(Board& board, Dice& dice) : board_(board), dice_(dice) {}

  // The host's side. Empty: what the board on screen does without a host (reshuffle or bonus
  // time a second later).
  std::function<void()> onNoMoves;
  std::function<void()> onTargetsDone;
  // Every event as it is played, for whoever tallies a move.
  std::function<void(const BoardEvent&)> onEvent;

  // --- between frames, as the host or the player -------------------------------------------
  // The start: with or without the start-of-stage colour item.
  void start(bool colourItem);
  // The reshuffle the host asks for after its no-moves animation.
  void reshuffle();
  // A finger on the piece of `from` dragged onto its neighbour `to`: true when the board took
  // the move.
  bool drag(int from, int to);
  // A board item selected and a finger on the piece of `cell`: true when the item acts.
  bool useItem(int item, int cell);

  // --- time ----------------------------------------------------------------------------------
  void frame();
  // Frames run since the start.
  int frames() const { return now_; }
  // Nothing plays, nothing is pending and the board takes touches: the player may move.
  bool settled() const { return touchAllowed_ && !busy_ && board_.isSettled(); }

 private:
  enum class Due : unsigned char {
    // ends of animations, in a frame's first part
    PieceLeft,
    StreaksLanded,
    HoleShrunk,
    HoleGrown,
    ItemActs,
    ColourItemLands,
    BonusPiece,
    // timers, in its last part
    BonusBegins,
    Reshuffle,
    BonusEnds,
  };
  struct Pending {
    int frame;
    Due due;
    int cell;
  };

  void play();
  void playEvent(const BoardEvent& e);
  void animate(int cell, float seconds);
  void after(float seconds, Due due, int cell = kNoCell);
  bool anyPieceAnimating() const;
  void runDue(bool timers);
  void run(const Pending& p);
  void update();

  Board& board_;
  Dice& dice_;
  std::vector<Pending> pending_;
  int now_ = 0;
  // Per cell, the frame in which its piece's last animation ends: the view waits for the
  // pieces on the board only, so a piece that leaves takes its animations along.
  std::array<int, kMaxCells> animatedUntil_{};
  bool busy_ = true;  // the view's busy: checked against the pieces' animations only while set
  bool touchAllowed_ = true;
  bool stepIsIdle_ = false;  // the board's step changes nothing until something happens
};

}  // namespace klrules
