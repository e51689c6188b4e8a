// Touch, swap, the move search, the idle hint and the reshuffle.
#include "engine/core/actions.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_tools.h"

namespace {

// Turns drags into swaps, looks for a possible move, pulses it as a hint after idle time, and
// replaces the movable pieces when no move is left. A touch picks touchedPiece, a drag picks
// targetPiece, and swapCrush keeps the exchange only if it makes a run of three. The search
// applies the same exchange to the same pieceGrid and undoes it before returning, leaving its
// result in hintList for makeHelpAcition. The grid and each piece's own row and column must agree
// whenever these methods start.
constexpr int kIdleSeconds = 7;
constexpr float kSwapTime = 0.2f;
constexpr float kNoMovesPause = 1.0f;

// Move-search sides, in the order the search tries them.
enum Side { Up = 1, Down = 2, Left = 3, Right = 4 };

}  // namespace

// True means the piece can take part in a swap. Null, blocks, locks, black holes, machines and
// pieces in hidden cells give false.
bool KLGameLayer::isLockCheakSprite(const KLCrushSprite* p) const {
  if (!p) return false;
  const DisplayMode mode = p->getDisplayMode();
  return mode != DisplayMode::Block && mode != DisplayMode::Lock && mode != DisplayMode::BlackHole &&
         mode != DisplayMode::Machine && !inHiddenCell(p);
}

// Adds conditions that hold for the whole board, so with no moves left, during ShowTime or after
// GameOver it is true for every piece.
bool KLGameLayer::isNotTouchMoved(const KLCrushSprite* p) const {
  return !isLockCheakSprite(p) || MoveCount < 1 || ShowTime || GameOver;
}

// True means the side is open. A horizontal bar is stored with the cell below it and a vertical
// bar with the cell to its left, so Down and Left read the neighbour's entry. With width 7, the
// piece at row 2, column 3 has index 17: Up reads hBarGrid[17], Down hBarGrid[10], Left
// vBarGrid[16] and Right vBarGrid[17]. At row 0 or column 0 the own index is used, which keeps the
// read inside the grid.
bool KLGameLayer::getCrushWall(const KLCrushSprite* p, int side) const {
  const int row = p->getRow();
  const int col = p->getCol();
  const int own = row * boardWidth + col;
  switch (side) {
    case Up: return !hBarGrid[own];
    case Down: return !hBarGrid[row == 0 ? own : own - boardWidth];
    case Left: return !vBarGrid[col == 0 ? own : own - 1];
    case Right: return !vBarGrid[own];
    default: return true;
  }
}

// On an edge the result is whatever stands in p's own cell, normally p itself, so callers that
// need a real neighbour must compare the two.
KLCrushSprite* KLGameLayer::clampedNeighbour(const KLCrushSprite* p, int side) const {
  int row = p->getRow();
  int col = p->getCol();
  switch (side) {
    case Up: row = std::min(row + 1, boardHeight - 1); break;
    case Down: row = std::max(row - 1, 0); break;
    case Left: col = std::max(col - 1, 0); break;
    case Right: col = std::min(col + 1, boardWidth - 1); break;
    default: break;
  }
  return pieceGrid[row * boardWidth + col];
}

// Without the hook any cell is accepted. The hook's vector carries the row in x and the column in
// y.
bool KLGameLayer::isTeachCell(const KLCrushSprite* p) const {
  if (!hooks_.getCanMovePos) return true;
  const eng::Vec2 cell = hooks_.getCanMovePos();
  return p->getRow() == static_cast<int>(cell.x) && p->getCol() == static_cast<int>(cell.y);
}

// --- touch ---------------------------------------------------------------------------------------

bool KLGameLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
  if (!boardReady || blackHoleMoving || holyLightFlying || IsUseItem) return touchAllowed;
  chooseHint->setVisible(false);
  touchedPiece.reset();
  targetPiece.reset();
  idleSeconds = kIdleSeconds;
  // A showing hint lets the touch through even while touchAllowed is false, so the pulsing can be
  // cleared; the return value still reports touchAllowed.
  if (!touchAllowed && !hintShowing) return touchAllowed;
  if (hintShowing) clearHelpList();
  touchedPiece = crushOfPoint(convertTouchToNodeSpace(touch));
  if (!touchedPiece) return touchAllowed;
  ComboCount = 1;
  // With an item active the piece goes to doItemAction without the isNotTouchMoved test, so items
  // can also be aimed at pieces that cannot be swapped.
  if (activeItem != kNoItem) {
    if (!IsGameTeach || isTeachCell(touchedPiece.get())) {
      doItemAction();
    } else {
      chooseHint->setVisible(false);
      touchedPiece.reset();
    }
  } else if (isNotTouchMoved(touchedPiece.get())) {
    touchedPiece.reset();
  }
  if (touchedPiece && activeItem == kNoItem) {
    chooseHint->setPosition(touchedPiece->getPosition());
    chooseHint->setVisible(true);
    if (IsGameTeach && !isTeachCell(touchedPiece.get())) {
      chooseHint->setVisible(false);
      touchedPiece.reset();
    }
  }
  return touchAllowed;
}

void KLGameLayer::onTouchMoved(eng::Touch* touch, eng::Event*) {
  if (!boardReady || blackHoleMoving || holyLightFlying || IsUseItem || !touchedPiece || !touchAllowed) return;
  idleSeconds = kIdleSeconds;
  const eng::Vec2 point = convertTouchToNodeSpace(touch);
  const eng::Vec2 at = touchedPiece->getPosition();
  const int row = touchedPiece->getRow();
  const int col = touchedPiece->getCol();
  struct Box {
    float x, y;
    int side;
    bool inside;
    int row, col;
    bool vertical;
  };
  // Each box is 52 by 52 and centred 52 away from the piece, leaving a dead zone of the same size
  // in the middle. For a piece at (100, 100), Up covers x 74 to 126 and y 126 to 178, so a drag to
  // (110, 140) swaps upwards.
  const Box boxes[] = {
      {at.x - 26, at.y + 26, Up, row + 1 < boardHeight, row + 1, col, true},
      {at.x - 26, at.y - 78, Down, row >= 1, row - 1, col, true},
      {at.x - 78, at.y - 26, Left, col >= 1, row, col - 1, false},
      {at.x + 26, at.y - 26, Right, col + 1 < boardWidth, row, col + 1, false},
  };
  for (const Box& box : boxes) {
    if (!eng::Rect(box.x, box.y, 52, 52).containsPoint(point)) continue;
    if (!getCrushWall(touchedPiece.get(), box.side)) continue;
    KLCrushSprite* target = box.inside ? pieceAt(box.row, box.col) : nullptr;
    // An immovable target ends only this event; touchedPiece is kept, so the same drag can still
    // go to another side.
    if (target && isNotTouchMoved(target)) return;
    targetPiece = target;
    verticalRun = box.vertical;
    swapCrush();
    return;
  }
}

// --- swap ----------------------------------------------------------------------------------------

void KLGameLayer::exchange(KLCrushSprite* a, KLCrushSprite* b) {
  // Both indices are taken before any row or column changes. Calling this a second time with the
  // same pieces restores the board, which swapCrush and testSwapCrush rely on.
  const int ia = cellIndex(a);
  const int ib = cellIndex(b);
  std::swap(pieceGrid[ia], pieceGrid[ib]);
  const int row = a->getRow();
  const int col = a->getCol();
  a->setRow(b->getRow());
  a->setCol(b->getCol());
  b->setRow(row);
  b->setCol(col);
}

void KLGameLayer::swapCrush() {
  busy = true;
  touchAllowed = false;
  chooseHint->setVisible(false);
  if (!touchedPiece || !targetPiece) {
    verticalRun = true;
    return;
  }
  KLCrushSprite* a = touchedPiece.get();
  KLCrushSprite* b = targetPiece.get();
  const eng::Vec2 fromA = a->getPosition();
  const eng::Vec2 fromB = b->getPosition();
  // The exchange comes before the runs are built, so they describe the board after the move. The
  // screen positions were saved above because the animations need both ends.
  exchange(a, b);
  KLCrushChain runs[4];
  getColChain(a, runs[0]);
  getRowChain(a, runs[1]);
  getColChain(b, runs[2]);
  getRowChain(b, runs[3]);
  bool accepted = false;
  for (const KLCrushChain& run : runs) accepted = accepted || run.size() >= 3;
  if (accepted) {
    refilling = false;
    movePending = true;
    idleSeconds = kIdleSeconds;
    a->runAction(eng::MoveTo::create(kSwapTime, fromB));
    b->runAction(eng::MoveTo::create(kSwapTime, fromA));
    return;
  }
  // A refused swap is undone in the grid at once; only the pictures travel there and back, taking
  // 0.4 s.
  exchange(a, b);
  a->runAction(eng::Sequence::create(eng::MoveTo::create(kSwapTime, fromB), eng::MoveTo::create(kSwapTime, fromA)));
  b->runAction(eng::Sequence::create(eng::MoveTo::create(kSwapTime, fromA), eng::MoveTo::create(kSwapTime, fromB)));
}

// --- move search ---------------------------------------------------------------------------------

void KLGameLayer::checkingHelp(const KLCrushChain& a, const KLCrushChain& b, const KLCrushChain& c,
                               const KLCrushChain& d) {
  // Argument order is priority: the first run of three or more replaces the whole hintList.
  for (const KLCrushChain* run : {&a, &b, &c, &d}) {
    if (run->size() < 3) continue;
    hintList.assign(run->begin(), run->end());
    return;
  }
}

// The length of the run a piece of `image` would make standing in (row, col), counted as the
// run search counts it.
int KLGameLayer::lineLength(int row, int col, int image, bool horizontal) const {
  // A hidden cell gives 0, so it can never reach the three that callers ask for.
  if (hiddenCells_[row * boardWidth + col]) return 0;
  auto joins = [&](int k) {
    const KLCrushSprite* p = pieceGrid[k];
    return p && p->getImgIndex() == image && !p->getIsNeedRemove() && !p->getIgnoreCheck() && !hiddenCells_[k];
  };
  // Starts at 1 for the piece assumed to stand here, whose cell is not read. With matching pieces
  // in columns 1, 2, 4 and 5, column 3 gives 1 + 2 + 2 = 5.
  int length = 1;
  if (horizontal) {
    for (int c = col - 1; c >= 0 && joins(row * boardWidth + c); --c) ++length;
    for (int c = col + 1; c < boardWidth && joins(row * boardWidth + c); ++c) ++length;
  } else {
    for (int r = row - 1; r >= 0 && joins(r * boardWidth + col); --r) ++length;
    for (int r = row + 1; r < boardHeight && joins(r * boardWidth + col); ++r) ++length;
  }
  return length;
}

// Whether exchanging a and b makes a run of three, measured on the exchanged grid without
// building the runs.
bool KLGameLayer::swapMakesRun(KLCrushSprite* a, KLCrushSprite* b) {
  const int ra = a->getRow(), ca = a->getCol(), rb = b->getRow(), cb = b->getCol();
  const int ia = ra * boardWidth + ca;
  const int ib = rb * boardWidth + cb;
  // Only the grid entries change places; the pieces keep their row and column, hence the saved
  // coordinates. Without this swap a piece could count itself: moving from column 3 to 4 beside
  // one match in column 5 would measure 3, with a's old entry included, instead of 2.
  std::swap(pieceGrid[ia], pieceGrid[ib]);
  const int imageA = a->getImgIndex();
  const int imageB = b->getImgIndex();
  const bool makesRun = lineLength(rb, cb, imageA, true) >= 3 || lineLength(rb, cb, imageA, false) >= 3 ||
                        lineLength(ra, ca, imageB, true) >= 3 || lineLength(ra, ca, imageB, false) >= 3;
  std::swap(pieceGrid[ia], pieceGrid[ib]);
  return makesRun;
}

bool KLGameLayer::testSwapCrush(KLCrushSprite* a, KLCrushSprite* b) {
  // Most tested swaps make nothing; the runs are built only for one that works.
  if (!swapMakesRun(a, b)) return false;
  exchange(a, b);
  KLCrushChain runs[4];
  getColChain(a, runs[0]);
  getRowChain(a, runs[1]);
  getColChain(b, runs[2]);
  getRowChain(b, runs[3]);
  // The board is restored before the hint is stored. The runs list pieces rather than cells, so
  // they stay usable after the exchange is undone.
  exchange(a, b);
  bool found = false;
  for (const KLCrushChain& run : runs) found = found || run.size() >= 3;
  if (found) checkingHelp(runs[0], runs[1], runs[2], runs[3]);
  return found;
}

bool KLGameLayer::testMoveSwapCrush(KLCrushSprite* p) {
  if (!p || isNotTouchMoved(p)) return false;
  bool found = false;
  // There is no early exit, so a later side that works overwrites the hint of an earlier one: if
  // Up and Right both work, Right's run remains in hintList.
  for (int side : {Up, Down, Left, Right}) {
    KLCrushSprite* n = clampedNeighbour(p, side);
    if (!n || !getCrushWall(p, side) || isNotTouchMoved(n)) continue;
    if (testSwapCrush(p, n)) found = true;
  }
  return found;
}

// The first piece in cell order that has a move is the lower cell of a working swap, so it is
// found by trying only the swaps upwards and to the right; that piece's full test then builds
// the hint exactly as testing every piece on all four sides would.
bool KLGameLayer::checkIsGameGoOn() {
  // False here does not mean that no move exists: during ShowTime the search is skipped and no
  // reshuffle is started.
  if (ShowTime) return false;
  for (KLCrushSprite* p : pieceGrid) {
    if (!p || isNotTouchMoved(p)) continue;
    for (int side : {Up, Right}) {
      KLCrushSprite* n = clampedNeighbour(p, side);
      if (!n || n == p || !getCrushWall(p, side) || isNotTouchMoved(n) || !swapMakesRun(p, n)) continue;
      testMoveSwapCrush(p);
      return true;
    }
  }
  // Both touch handlers return early while boardReady is false; matrixRebuliding sets it again.
  boardReady = false;
  if (hooks_.playShuaXinAni)
    hooks_.playShuaXinAni();
  else
    scheduleOnce([this](float) { matrixRebuliding(); }, kNoMovesPause, "matrixRebuliding");
  return false;
}

// --- hint ----------------------------------------------------------------------------------------

void KLGameLayer::touchSwapCountDown(float) { --idleSeconds; }

void KLGameLayer::makeHelpAcition() {
  if (idleSeconds > 0 || hintShowing || IsGameTeach) return;
  idleSeconds = kIdleSeconds;
  for (const auto& p : hintList) {
    // Earlier actions are stopped so that nothing else drives the scale during the 0.45 s pulse
    // cycle.
    p->stopAllActions();
    p->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.25f), eng::ScaleTo::create(0.2f, 1.0f))));
  }
  hintShowing = true;
}

void KLGameLayer::clearHelpList() {
  for (const auto& p : hintList) {
    p->stopAllActions();
    // Stopping in mid-pulse can leave a piece anywhere between 1 and 1.25, so the scale is set
    // back explicitly.
    p->setScale(1.0f);
  }
  hintList.clear();
  hintShowing = false;
}

// --- reshuffle -----------------------------------------------------------------------------------

void KLGameLayer::createAndSetCrush(int row, int col) {
  KLCrushSprite* piece = KLCrushSprite::create(row, col, colourCount, maxSide, getDropSpriteIndex());
  piece->setPosition(positionOfItem(row, col));
  addChild(piece, 3);
  pieceGrid[row * boardWidth + col] = piece;
  piece->setVisible(!isWallSprite(piece, true));
}

// Replaces the pieces that could be swapped; blocks, locks, holes, machines and pieces in hidden
// cells keep their places.
void KLGameLayer::matrixRebuliding() {
  busy = true;
  for (int i = 0; i < cellCount(); ++i) {
    KLCrushSprite* old = pieceGrid[i];
    if (!old || isNotTouchMoved(old)) continue;
    // Later cells take longer, so the change sweeps over the board. For cell 30, t is 0.5: the old
    // face shrinks until 0.5 s, and the new one waits until 0.75 s and reaches its scale of 0.5 at
    // 1.25 s.
    const float t = i * 0.01f + 0.2f;
    const int row = old->getRow();
    const int col = old->getCol();
    pieceGrid[i] = nullptr;
    old->getDisplaySprite()->runAction(eng::ScaleTo::create(t, 0));
    old->runAction(eng::Sequence::create(eng::DelayTime::create(t), eng::RemoveSelf::create()));
    // The new piece is stored by row and column, so slot i is refilled only because the old
    // piece's coordinates match its index.
    createAndSetCrush(row, col);
    KLCrushSprite* fresh = pieceGrid[i];
    fresh->getDisplaySprite()->setScale(0);
    fresh->getDisplaySprite()->runAction(
        eng::Sequence::create(eng::DelayTime::create(t * 1.5f), eng::ScaleTo::create(t, 0.5f)));
    // The target is the piece's own position, so this only keeps an action running on it, for 1.9
    // s at cell 30.
    fresh->runAction(eng::MoveTo::create(t + 1.4f, fresh->getPosition()));
  }
  for (KLCrushSprite* hole : blackHoleList) hole->setBlockCount(KLBaseTools::getRand(3, 5));
  boardReady = true;
}
