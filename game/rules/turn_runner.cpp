/*
 * Turns the board's events into waiting time, kept in two forms: animatedUntil_ holds an end frame
 * for each cell, and pending_ holds calls owed to the board on a set frame. A call that moves the
 * board on is followed by play(), which empties the event list and lets playEvent() set those ends
 * and queue those calls. frame() advances now_, runs what is due and lets update() step the board
 * once nothing animates, and that step's events start the circle again.
 */
#include "game/rules/turn_runner.h"

#include <algorithm>

#include "game/rules/turn_timing.h"

namespace klrules {

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// The engine counts an action done within this much of its end.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

// Adds up frame by frame in float instead of dividing, so rounding falls as it does in a running
// clock. 0.2 s gives 12: after 11 frames about 0.1833 has passed, after 12 about 0.2. The result
// is at least 1, even for 0 s, so a queued call never falls on the current frame.
int framesFor(float seconds) {
  float elapsed = 0;
  int frames = 0;
  do {
    elapsed += kFrameSeconds;
    ++frames;
  } while (elapsed + kTimeEpsilon < seconds);
  return frames;
}

// --- between frames ------------------------------------------------------------------------------

void TurnRunner::start(bool colourItem) {
  board_.useHolyLightItem(colourItem, dice_);
  play();
}

void TurnRunner::reshuffle() {
  // Replaced events set end frames without setting busy_, and update() looks at the ends only
  // while busy_ is set. Without this line the board could step in the middle of the wave.
  busy_ = true;
  board_.matrixRebuliding(dice_);
  play();
}

// The view's touch: the piece under the finger is selected if it may move, and a drag onto
// a neighbour across an open edge swaps them when that one may move too.
bool TurnRunner::drag(int from, int to) {
  if (board_.ignoresTouches()) return false;
  board_.clearTouch();
  if (!touchAllowed_ || board_.piece(from).empty()) return false;
  board_.touch(from);
  if (board_.isNotTouchMoved(from)) {
    board_.clearTouch();
    return false;
  }
  // Rows run upwards, so with width 7 a piece in cell 10 has 17 above it, 3 below and 9 to its
  // left. Anything else counts as right, so the target must be a real neighbour.
  const int side = to == from + board_.width()   ? kUp
                   : to == from - board_.width() ? kDown
                   : to == from - 1              ? kLeft
                                                 : kRight;
  if (!board_.getCrushWall(from, side)) return false;
  if (!board_.piece(to).empty() && board_.isNotTouchMoved(to)) return false;
  board_.dragTo(to, side == kUp || side == kDown);
  play();
  return board_.isMovePending();
}

bool TurnRunner::useItem(int item, int cell) {
  // Comes before the checks, so the board is given the item type even when the touch is then
  // refused.
  board_.setUesItemType(item);
  if (board_.ignoresTouches()) return false;
  board_.clearTouch();
  if (!touchAllowed_ || board_.piece(cell).empty()) return false;
  board_.touch(cell);
  board_.doItemAction();
  play();
  return board_.getIsUseItem();
}

// --- time ----------------------------------------------------------------------------------------

void TurnRunner::frame() {
  ++now_;
  runDue(false);
  update();
  runDue(true);
}

void TurnRunner::update() {
  // While a black hole moves, busy_ and touchAllowed_ are not worked out afresh, so the values set
  // at HoleShrinks hold.
  if (!board_.isBoardReady() || board_.phase() == TurnPhase::Swallowing) return;
  if (busy_) busy_ = anyPieceAnimating();
  if (!busy_ && !stepIsIdle_) {
    const bool detects = board_.phase() != TurnPhase::Filling && board_.phase() != TurnPhase::ExplodingOverGaps;
    board_.step(dice_);
    play();
    // A pass that found nothing on a settled board finds nothing again: the next steps are
    // the view's idle frames. After gravity the pass is still to come.
    stepIsIdle_ = detects && board_.isSettled();
  }
  touchAllowed_ = !busy_ && board_.isSettled() && !board_.getShowTime();
}

// In the order they came: the view's animations end in the order they started.
void TurnRunner::runDue(bool timers) {
  for (std::size_t i = 0; i < pending_.size();) {
    const Pending p = pending_[i];
    if (p.frame != now_ || (p.due >= Due::BonusBegins) != timers) {
      ++i;
      continue;
    }
    // Erased before it runs, and run from a copy, because the call can append to pending_ and move
    // its storage. The index stays, as the next entry has slid into this place.
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    run(p);
  }
}

void TurnRunner::run(const Pending& p) {
  switch (p.due) {
    case Due::PieceLeft: board_.pieceLeft(p.cell); break;
    case Due::StreaksLanded: board_.streakLanded(); break;
    case Due::HoleShrunk:
      busy_ = true;
      touchAllowed_ = false;
      board_.blackHoleShrunk(p.cell, dice_);
      break;
    case Due::HoleGrown: board_.blackHoleGrown(); break;
    case Due::ItemActs: board_.makeItemAction(); break;
    case Due::ColourItemLands: board_.colourItemLanded(); break;
    case Due::BonusPiece: board_.showTimeCallback(p.cell, dice_); break;
    case Due::BonusBegins: board_.makeShowTime(dice_); break;
    case Due::Reshuffle: reshuffle(); break;
    case Due::BonusEnds: board_.showTimeEnd(); break;
  }
  play();
}

// --- what the view would play --------------------------------------------------------------------

void TurnRunner::play() {
  // A host's hook may call the board again: take the list first.
  const std::vector<BoardEvent> events = board_.events();
  board_.clearEvents();
  for (const BoardEvent& e : events) playEvent(e);
  // The board may have work again. update() sets the flag after its own play(), or this line would
  // wipe it.
  stepIsIdle_ = false;
}

// An animation whose end is now_ is over: a piece that starts to shrink on frame 10 has its end
// and its PieceLeft call on frame 28, and the board may step on that same frame.
bool TurnRunner::anyPieceAnimating() const {
  for (int i = 0; i < board_.cells(); ++i)
    if (animatedUntil_[i] > now_) return true;
  return false;
}

void TurnRunner::animate(int cell, float seconds) {
  // Keeps the later of two overlapping ends, so a 0.5 s shake is not cut short by a 0.3 s shrink
  // begun on the same frame.
  animatedUntil_[cell] = std::max(animatedUntil_[cell], now_ + framesFor(seconds));
}

void TurnRunner::after(float seconds, Due due, int cell) { pending_.push_back({now_ + framesFor(seconds), due, cell}); }

void TurnRunner::playEvent(const BoardEvent& e) {
  if (onEvent) onEvent(e);
  switch (e.kind) {
    case BoardEventKind::Swapped:
      // Running animations follow the pieces to their new cells before animate() raises the ends
      // to the swap's own.
      std::swap(animatedUntil_[e.cell], animatedUntil_[e.other]);
      [[fallthrough]];
    case BoardEventKind::SwapRefused: {
      busy_ = true;
      touchAllowed_ = false;
      const float seconds = e.kind == BoardEventKind::Swapped ? kSwapSeconds : 2 * kSwapSeconds;
      animate(e.cell, seconds);
      animate(e.other, seconds);
      break;
    }
    case BoardEventKind::SwapIdle:
      busy_ = true;
      touchAllowed_ = false;
      break;
    case BoardEventKind::Removed:
      busy_ = true;
      // A meteor block has gone already; any other piece shrinks away first.
      if (board_.piece(e.cell).leaving) {
        animate(e.cell, kLeaveSeconds);
        after(kLeaveSeconds, Due::PieceLeft, e.cell);
      }
      break;
    case BoardEventKind::Left: animatedUntil_[e.cell] = 0; break;
    case BoardEventKind::LockBroken:
      busy_ = true;
      animate(e.cell, kLockShakeSeconds);
      break;
    case BoardEventKind::Explosion:
      busy_ = true;
      animate(e.cell, kStreakSeconds);
      after(kStreakSeconds, Due::StreaksLanded);
      break;
    case BoardEventKind::ItemStarted:
      busy_ = true;
      touchAllowed_ = false;
      animate(e.cell, kItemSeconds);
      after(kItemSeconds, Due::ItemActs);
      break;
    case BoardEventKind::ColourItem: after(kColourItemSeconds, Due::ColourItemLands); break;
    case BoardEventKind::Gravity: busy_ = true; break;
    // A falling piece's animations give way to its fall.
    case BoardEventKind::Fell:
      animatedUntil_[e.other] = now_ + framesFor(kFallSeconds);
      animatedUntil_[e.cell] = 0;
      break;
    case BoardEventKind::Spawned: animatedUntil_[e.cell] = now_ + framesFor(kFallSeconds); break;
    case BoardEventKind::Replaced:
      // Cell 0 is done after 0.2 + 1.4 = 1.6 s, cell 80 after 1.0 + 1.4 = 2.4 s.
      animatedUntil_[e.cell] = now_ + framesFor(reshuffleSeconds(e.cell) + kReshuffleSettleSeconds);
      break;
    case BoardEventKind::HoleShrinks:
      busy_ = true;
      touchAllowed_ = false;
      animate(e.cell, kHoleSeconds);
      after(kHoleSeconds, Due::HoleShrunk, e.cell);
      break;
    case BoardEventKind::HoleJumps:
      animatedUntil_[e.other] = animatedUntil_[e.cell];
      animatedUntil_[e.cell] = 0;
      break;
    case BoardEventKind::HoleGrows:
      animate(e.cell, kHoleSeconds);
      after(kHoleSeconds, Due::HoleGrown);
      break;
    case BoardEventKind::BonusStreak: after(e.seconds, Due::BonusPiece, e.cell); break;
    case BoardEventKind::BonusConverted: animate(e.cell, kBonusSquashSeconds); break;
    case BoardEventKind::BonusEnds: after(e.seconds, Due::BonusEnds); break;
    case BoardEventKind::TargetsDone:
      // With a hook set no timer is queued, and bonus time waits for the host to begin it.
      if (onTargetsDone)
        onTargetsDone();
      else
        after(kHostPauseSeconds, Due::BonusBegins);
      break;
    case BoardEventKind::NoMoves:
      if (onNoMoves)
        onNoMoves();
      else
        after(kHostPauseSeconds, Due::Reshuffle);
      break;
    default: break;  // sounds and pictures only
  }
}

}  // namespace klrules
