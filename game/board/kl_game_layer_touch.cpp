// The finger on the board (which piece, which way) and the idle hint; whether a touch may
// select or swap is the rules board's to say.
#include "engine/core/actions.h"
#include "game/board/kl_game_layer.h"

// Without the hook any cell is accepted. The hook's vector carries the row in x and the column in
// y.
bool KLGameLayer::isTeachCell(const KLCrushSprite* p) const {
  if (!hooks_.getCanMovePos) return true;
  const eng::Vec2 cell = hooks_.getCanMovePos();
  return p->getRow() == static_cast<int>(cell.x) && p->getCol() == static_cast<int>(cell.y);
}

// --- touch ---------------------------------------------------------------------------------------

bool KLGameLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
  if (board_.ignoresTouches()) return touchAllowed;
  chooseHint->setVisible(false);
  board_.clearTouch();
  idleSeconds = klrules::kIdleSeconds;
  if (!touchAllowed && !hintShowing) return touchAllowed;
  if (hintShowing) clearHelpList();
  KLCrushSprite* touched = crushOfPoint(convertTouchToNodeSpace(touch));
  if (!touched) return touchAllowed;
  takePieceEdits();
  board_.touch(cellOf(touched));
  if (getActiveItem() != kNoItem) {
    if (!getIsGameTeach() || isTeachCell(touched)) {
      doItemAction();
    } else {
      chooseHint->setVisible(false);
      board_.clearTouch();
    }
  } else if (isNotTouchMoved(touched)) {
    board_.clearTouch();
  }
  if (board_.touchedCell() != klrules::kNoCell && getActiveItem() == kNoItem) {
    chooseHint->setPosition(touched->getPosition());
    chooseHint->setVisible(true);
    if (getIsGameTeach() && !isTeachCell(touched)) {
      chooseHint->setVisible(false);
      board_.clearTouch();
    }
  }
  return touchAllowed;
}

// The finger's point in one of the four boxes beside the touched piece picks the swap; a box
// across a bar is passed over, and a target that cannot move leaves the touch as it was.
void KLGameLayer::onTouchMoved(eng::Touch* touch, eng::Event*) {
  const int cell = board_.touchedCell();
  if (board_.ignoresTouches() || cell == klrules::kNoCell || !touchAllowed) return;
  idleSeconds = klrules::kIdleSeconds;
  const KLCrushSprite* touched = pieceGrid[cell];
  const eng::Vec2 point = convertTouchToNodeSpace(touch);
  const eng::Vec2 at = touched->getPosition();
  const int row = touched->getRow();
  const int col = touched->getCol();
  struct Box {
    float x, y;
    int side;
    bool inside;
    int row, col;
    bool vertical;
  };
  const Box boxes[] = {
      {at.x - 26, at.y + 26, klrules::kUp, row + 1 < getBoardHeight(), row + 1, col, true},
      {at.x - 26, at.y - 78, klrules::kDown, row >= 1, row - 1, col, true},
      {at.x - 78, at.y - 26, klrules::kLeft, col >= 1, row, col - 1, false},
      {at.x + 26, at.y - 26, klrules::kRight, col + 1 < getBoardWidth(), row, col + 1, false},
  };
  for (const Box& box : boxes) {
    if (!eng::Rect(box.x, box.y, KLCrushSprite::kSide, KLCrushSprite::kSide).containsPoint(point)) continue;
    if (!getCrushWall(touched, box.side)) continue;
    KLCrushSprite* target = box.inside ? pieceAt(box.row, box.col) : nullptr;
    if (target && isNotTouchMoved(target)) return;
    takePieceEdits();
    board_.dragTo(target ? cellOf(target) : klrules::kNoCell, box.vertical);
    play();
    return;
  }
}

// --- hint ----------------------------------------------------------------------------------------

void KLGameLayer::touchSwapCountDown(float) { --idleSeconds; }

void KLGameLayer::makeHelpAcition() {
  if (idleSeconds > 0 || hintShowing || getIsGameTeach()) return;
  idleSeconds = klrules::kIdleSeconds;
  for (const auto& p : hintList) {
    p->stopAllActions();
    p->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.25f), eng::ScaleTo::create(0.2f, 1.0f))));
  }
  hintShowing = true;
}

void KLGameLayer::clearHelpList() {
  for (const auto& p : hintList) {
    p->stopAllActions();
    p->setScale(1.0f);
  }
  hintList.clear();
  board_.clearHint();
  hintShowing = false;
}

// The pieces of the board's hint run, as they stand now.
void KLGameLayer::showHint() {
  hintList.clear();
  for (int cell : board_.hint()) hintList.emplace_back(pieceGrid[cell]);
}
