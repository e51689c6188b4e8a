// The board's loop: one step, the turn end, and the end of the stage.
#include <algorithm>

#include "game/data/game_constants.h"
#include "game/rules/board.h"

namespace klrules {

namespace {

constexpr int kMostMoves = 999;

}  // namespace

bool Board::isSettled() const { return boardReady && !movePending && !actionPending && phase_ == TurnPhase::Detecting; }

bool Board::ignoresTouches() const {
  return !boardReady || phase_ == TurnPhase::Swallowing || exploding() || IsUseItem;
}

bool Board::exploding() const {
  return phase_ == TurnPhase::Exploding || phase_ == TurnPhase::ExplodingOverGaps;
}

bool Board::gravityOwed() const {
  return phase_ == TurnPhase::Filling || phase_ == TurnPhase::ExplodingOverGaps || phase_ == TurnPhase::Swallowing;
}

void Board::oweGravity() {
  if (phase_ == TurnPhase::Exploding)
    phase_ = TurnPhase::ExplodingOverGaps;
  else if (!gravityOwed())
    phase_ = TurnPhase::Filling;
}

// Gravity when pieces left or fell; else a detection pass, and when it found nothing to
// remove the turn ends: a move is counted, machines fire, black holes move, and on a board
// with nothing left to do the stage end is tested and the move search runs.
void Board::step(Dice& dice) {
  // A colour explosion that has just landed keeps the black holes waiting for one more pass.
  const bool explosionLanded = phase_ == TurnPhase::Landed;
  if (gravityOwed()) {
    fillVacancies(dice);
  } else {
    checkAndRemoveChain();
    if ((movePending || actionPending) && !gravityOwed()) closeTurn(dice);
    const bool explosion = explosionLanded || exploding() || phase_ == TurnPhase::Landed;
    if (!cheakIsHaveMachineHelp() && !explosion) makeBlackHoleAcition(dice);
  }
  if (phase_ == TurnPhase::Landed) phase_ = TurnPhase::Detecting;
  if (isSettled() && !ShowTime) {
    checkStageOver();
    if (!ShowTime && !GameOver) checkIsGameGoOn();
  }
}

void Board::closeTurn(Dice& dice) {
  actionPending = false;
  IsUseItem = false;
  if (bonusEnded) {
    if (isHaveEffectCrush()) {
      showTimeEnd();
    } else {
      bonusEnded = false;
      StageOver = true;
      emit(BoardEventKind::StageOver);
    }
    return;
  }
  if (movePending) {
    if (!isTimedStage(StageNum)) --MoveCount;
    movePending = false;
    cheakBlackHole();
    emit(BoardEventKind::Praise, kNoCell, kNoCell, ComboCount);
  }
  makeMachineHelp(dice);
}

void Board::checkStageOver() {
  const bool targetsDone = std::all_of(remainingTargets.begin(), remainingTargets.end(), [](int n) { return n == 0; });
  if (targetsDone && !isTimedStage(StageNum)) {
    ShowTime = true;
    emit(BoardEventKind::TargetsDone);
  }
  if (!ShowTime && MoveCount <= 0) {
    MoveCount = 0;
    if (!GameOver) emit(BoardEventKind::MovesOut);
    GameOver = true;
  }
}

void Board::addMoveCount(int n) {
  MoveCount = std::min(MoveCount + n, kMostMoves);
  GameOver = false;
}

}  // namespace klrules
