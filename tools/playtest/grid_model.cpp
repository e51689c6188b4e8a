/*
 * Tries swaps on a private copy of a rules board and scores what they remove. Both kinds of trial
 * gather board events into one outcome, then measure it against the needs the board had before the
 * swap. The single-pass trial leaves the model unchanged, while the full play advances it, so a
 * caller that looks ahead must copy the model first.
 */
#include "tools/playtest/grid_model.h"

#include <algorithm>

#include "game/board/kl_game_layer.h"
#include "game/rules/turn_runner.h"

namespace playtest {

namespace {

// An imagined move that has not settled after this long is given up.
constexpr int kMoveFrameLimit = 60 * 60;
// In the player's head a black hole's turns never run out.
constexpr int kUnseenTurns = 1 << 20;

void tally(const klrules::BoardEvent& e, MoveOutcome& out) {
  using klrules::BoardEventKind;
  if (e.kind == BoardEventKind::Left) ++out.removed[e.value];
  if (e.kind == BoardEventKind::MeteorHit) ++out.meteorHits;
  if (e.kind == BoardEventKind::Converted) ++out.specialsMade;
}

// Target pieces count while the target is open; meteor hits count while meteors are wanted.
void countGain(const klrules::Board& before, MoveOutcome& out) {
  out.meteorHits += out.removed[kMeteorImageIndex];
  // Gain is capped at the open need: removing 5 pieces of an image that needs 3 adds 3. The inner
  // max keeps a negative need from lowering the gain.
  for (int image = 0; image < kColourImages; ++image)
    out.targetGain += std::min(out.removed[image], std::max(before.getNeedToRemoveSprite(image), 0));
  if (before.getNeedToRemoveSprite(kMeteorImageIndex) > 0) out.targetGain += out.meteorHits;
}

bool isVertical(const Swap& swap) { return swap.to != swap.from + 1 && swap.to != swap.from - 1; }

}  // namespace

int MoveOutcome::piecesRemoved() const {
  int n = 0;
  for (int image = 0; image < kColourImages; ++image) n += removed[image];
  return n;
}

GridModel::GridModel(const klrules::Board& board) : board_(board) {
  board_.clearEvents();
  for (int hole : board_.blackHoles()) board_.editPiece(hole).count = kUnseenTurns;
}

GridModel GridModel::fromBoard(const KLGameLayer& board) { return GridModel(board.rules()); }

bool GridModel::targetsDone() const {
  for (int image = 0; image < kTargetCount; ++image)
    if (board_.getNeedToRemoveSprite(image) > 0) return false;
  return true;
}

// Looking only up and right lists each pair once; -1 marks a neighbour off the board. On a board 9
// wide, cell 8 has no right neighbour (8 % 9 + 1 is 9) and its upper one is 17.
std::vector<Swap> GridModel::legalSwaps() const {
  std::vector<Swap> out;
  const int w = board_.width();
  for (int i = 0; i < board_.cells(); ++i) {
    if (!board_.isLockCheakSprite(i)) continue;
    const struct {
      int cell, side;
    } next[] = {{i / w + 1 < board_.height() ? i + w : -1, klrules::kUp}, {i % w + 1 < w ? i + 1 : -1, klrules::kRight}};
    for (const auto& n : next)
      if (n.cell >= 0 && board_.isLockCheakSprite(n.cell) && board_.getCrushWall(i, n.side) &&
          board_.swapMakesRun(i, n.cell))
        out.push_back({i, n.cell});
  }
  return out;
}

MoveOutcome GridModel::firstPass(const Swap& swap) const {
  klrules::Board b = board_;
  b.touch(swap.from);
  b.dragTo(swap.to, isVertical(swap));
  // Drops what the drag itself reported, so that only events of the detection pass are tallied.
  b.clearEvents();
  b.checkAndRemoveChain();
  MoveOutcome out;
  // What the pass marked goes with it, whether it has started to leave or waits for streaks.
  for (int i = 0; i < b.cells(); ++i)
    if (b.piece(i).marked) ++out.removed[b.piece(i).image];
  for (const klrules::BoardEvent& e : b.events()) tally(e, out);
  countGain(board_, out);
  return out;
}

MoveOutcome GridModel::play(const Swap& swap, PlayerRandom& dice) {
  // The move lowers the needs in board_, so the gain has to be measured against this earlier copy.
  const klrules::Board before = board_;
  MoveOutcome out;
  klrules::TurnRunner turns(board_, dice);
  bool noMoves = false;
  turns.onEvent = [&](const klrules::BoardEvent& e) { tally(e, out); };
  turns.onNoMoves = [&] { noMoves = true; };
  turns.onTargetsDone = [] {};
  if (turns.drag(swap.from, swap.to)) {
    // A refused drag runs no frames. Otherwise the move ends when the board settles, runs out of
    // moves or enters show time, or at the frame limit.
    for (int frame = 0; frame < kMoveFrameLimit && !noMoves && !board_.getShowTime() && !turns.settled(); ++frame)
      turns.frame();
  }
  board_.clearEvents();
  countGain(before, out);
  return out;
}

}  // namespace playtest
