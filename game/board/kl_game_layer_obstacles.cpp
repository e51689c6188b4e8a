// Locks, meteor blocks, machines and black holes.
#include "engine/core/actions.h"
#include "game/board/board_visuals.h"
#include "game/board/kl_game_layer.h"
#include "game/board/kl_shake.h"
#include "game/data/kl_base_tools.h"
#include "game/play/kl_play_music.h"

namespace {
// Damage to blocks and machines beside a crushed piece, the jump of a black hole to another cell,
// and the recharge of machines happen here. Machines and holes both act when their block count
// falls below 1 and are then given a new count. A hole's jump is a chain of callbacks:
// moveBlackHole hides it, blackHoleEndCallback puts it in its new cell, and blackHoleMoveCallback
// clears blackHoleMoving, the flag that makes the touch handlers return early.
constexpr float kHoleTime = 0.7f;
constexpr int kHoleZ = 10000;
}  // namespace

void KLGameLayer::makeLockBroken(KLCrushSprite* piece) {
  busy = true;
  KLShake* shake = KLShake::create(0.5f, 1);
  piece->runAction(shake);
  eng::Node* broken = createLockBreak(piece->getPosition(), shake);
  addChild(broken, 100);
  broken->setLocalZOrder(600);
  KLPlayMusic::playEffect(C_EFFECT_BLOCKBOOM);
}

// Neighbour coordinates are clamped, so on an edge the lookup falls on the piece's own cell: at
// row 0 the cell below is again row 0. Blocks are handled in a first pass, before machines.
void KLGameLayer::checkBlockNode(KLCrushSprite* piece) {
  const int row = piece->getRow();
  const int col = piece->getCol();
  KLCrushSprite* around[] = {
      pieceAt(std::min(row + 1, boardHeight - 1), col),
      pieceAt(std::max(row - 1, 0), col),
      pieceAt(row, std::max(col - 1, 0)),
      pieceAt(row, std::min(col + 1, boardWidth - 1)),
  };
  for (KLCrushSprite* p : around)
    if (p) checkBlockCrush(p);
  for (KLCrushSprite* p : around)
    if (p) checkMonsterMachineCrush(p);
}

void KLGameLayer::checkBlockCrush(KLCrushSprite* piece) {
  if (piece->getDisplayMode() != DisplayMode::Block) return;
  // A block at 2 is passed 1 and kept; one at 1 is marked for removal.
  if (piece->getBlockCount() >= 2) {
    piece->setBlockModeCount(piece->getBlockCount() - 1);
    piece->setIsNeedRemove(false);
  } else {
    piece->setIsNeedRemove(true);
  }
}

void KLGameLayer::checkMonsterMachineCrush(KLCrushSprite* piece) {
  if (piece->getDisplayMode() != DisplayMode::Machine) return;
  playModeEffect(piece);
  piece->makeMachineAction();
  KLPlayMusic::playEffect(C_EFFECT_MACHINE);
}

bool KLGameLayer::cheakIsHaveMachineHelp() const {
  for (KLCrushSprite* m : machineList)
    if (m->getBlockCount() < 1) return true;
  return false;
}

void KLGameLayer::makeMachineHelp() {
  if (ShowTime) return;
  for (KLCrushSprite* m : machineList) {
    if (m->getBlockCount() >= 1) continue;
    m->setBlockCount(4);
    m->makeMachineAction();
    makeHolyLightExplode(m, KLBaseTools::getRand(3, 5));
  }
}

void KLGameLayer::cheakBlackHole() {
  for (KLCrushSprite* hole : blackHoleList) hole->setBlockCount(hole->getBlockCount() - 1);
}

void KLGameLayer::makeBlackHoleAcition() {
  if (ShowTime) return;
  for (KLCrushSprite* hole : blackHoleList) {
    // A hole left at 3 is due after three calls of cheakBlackHole. Its count is redrawn before it
    // moves.
    if (hole->getBlockCount() >= 1) continue;
    needFill = true;
    hole->setBlockCount(KLBaseTools::getRand(3, 5));
    actionPending = true;
    blackHoleMoving = true;
    moveBlackHole(hole);
  }
}

void KLGameLayer::moveBlackHole(KLCrushSprite* hole) {
  busy = true;
  touchAllowed = false;
  hole->getDisplaySprite()->runAction(eng::FadeOut::create(kHoleTime));
  hole->runAction(eng::Sequence::create(eng::ScaleTo::create(kHoleTime, 5),
                                        eng::CallFuncN::create([this](eng::Node* n) { blackHoleEndCallback(n); })));
}

void KLGameLayer::blackHoleEndCallback(eng::Node* node) {
  auto* hole = static_cast<KLCrushSprite*>(node);
  const int colour = getMostRemoveIndex();
  KLCrushSprite* victim = getRandSpriteInMatrix(colour);
  busy = true;
  touchAllowed = false;
  if (victim) {
    hole->setPosition(victim->getPosition());
    hole->setLocalZOrder(kHoleZ);
    // The grid is updated while both pieces still hold their old row and column; the hole takes
    // the victim's coordinates only afterwards.
    pieceGrid[cellIndex(hole)] = nullptr;
    pieceGrid[cellIndex(victim)] = hole;
    hole->setRow(victim->getRow());
    hole->setCol(victim->getCol());
    // Moving to its own position is a wait: the victim stays visible for 0.7 s while the hole
    // shrinks over it.
    victim->runAction(eng::Sequence::create(eng::MoveTo::create(kHoleTime, victim->getPosition()),
                                            eng::RemoveSelf::create()));
  }
  hole->getDisplaySprite()->runAction(eng::FadeIn::create(kHoleTime));
  hole->runAction(eng::Sequence::create(eng::ScaleTo::create(kHoleTime, 1),
                                        eng::CallFuncN::create([this](eng::Node* n) { blackHoleMoveCallback(n); })));
}

void KLGameLayer::blackHoleMoveCallback(eng::Node*) { blackHoleMoving = false; }
