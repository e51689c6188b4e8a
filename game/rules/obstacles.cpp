// Meteor blocks, machines and black holes; locks break in markRemove, bars in the runs' pass.
#include <algorithm>

#include "game/rules/board.h"

namespace klrules {

// A removed plain piece hits the meteors, then the machines, among its four neighbours.
void Board::checkBlockNode(int cell) {
  const int around[] = {clampedNeighbour(cell, kUp), clampedNeighbour(cell, kDown), clampedNeighbour(cell, kLeft),
                        clampedNeighbour(cell, kRight)};
  for (int k : around)
    if (!pieces_[k].empty()) checkBlockCrush(k);
  for (int k : around)
    if (!pieces_[k].empty()) checkMonsterMachineCrush(k);
}

// A meteor survives two hits and goes with the third.
void Board::checkBlockCrush(int cell) {
  Piece& p = pieces_[cell];
  if (p.mode != DisplayMode::Block) return;
  if (p.count >= 2) {
    --p.count;
    p.marked = false;
    emit(BoardEventKind::MeteorHit, cell, kNoCell, p.count);
  } else {
    p.marked = true;
  }
}

void Board::checkMonsterMachineCrush(int cell) {
  Piece& p = pieces_[cell];
  if (p.mode != DisplayMode::Machine) return;
  --p.count;
  emit(BoardEventKind::MachineHit, cell);
}

bool Board::cheakIsHaveMachineHelp() const {
  return std::any_of(machines_.begin(), machines_.end(), [&](int m) { return pieces_[m].count < 1; });
}

// A charged machine fills up again and sends 3 to 5 streaks at a colour still wanted.
void Board::makeMachineHelp(Dice& dice) {
  if (ShowTime) return;
  for (int m : machines_) {
    if (pieces_[m].count >= 1) continue;
    pieces_[m].count = 3;
    emit(BoardEventKind::MachineRecharged, m);
    const int limit = dice.rand(3, 5);
    explodeColour(m, getMostRemoveIndex(dice), limit);
  }
}

void Board::cheakBlackHole() {
  for (int hole : blackHoles_) --pieces_[hole].count;
}

void Board::makeBlackHoleAcition(Dice& dice) {
  if (ShowTime) return;
  for (int hole : blackHoles_) {
    if (pieces_[hole].count >= 1) continue;
    pieces_[hole].count = dice.rand(3, 5);
    actionPending = true;
    phase_ = TurnPhase::Swallowing;
    emit(BoardEventKind::HoleShrinks, hole);
  }
}

// The hole has shrunk out of sight: it takes a piece of a wanted colour and stands in its
// cell, or stays where it is when there is none. The piece is gone without score or target.
void Board::blackHoleShrunk(int cell, Dice& dice) {
  const int colour = getMostRemoveIndex(dice);
  const int victim = getRandSpriteInMatrix(colour, dice);
  if (victim != kNoCell) {
    pieces_[victim] = pieces_[cell];
    pieces_[cell] = Piece{};
    for (int i = 0; i < blackHoles_.size(); ++i)
      if (blackHoles_[i] == cell) blackHoles_.set(i, victim);
    emit(BoardEventKind::HoleJumps, cell, victim);
    cell = victim;
  }
  emit(BoardEventKind::HoleGrows, cell);
}

void Board::blackHoleGrown() {
  if (phase_ == TurnPhase::Swallowing) phase_ = TurnPhase::Filling;
}

}  // namespace klrules
