// The board's loop and its rule operations: each hands the pieces' edits to the rules board,
// lets it decide, and plays what it did.
#include "game/board/game_dice.h"
#include "game/board/kl_game_layer.h"

namespace {

struct ItemName {
  const char* name;
  int item;
};
constexpr ItemName kItemNames[] = {
    {"DaoJu_Hammer", KLGameLayer::kHammer},
    {"CrossBomb", KLGameLayer::kCrossBomb},
    {"Lollipop", KLGameLayer::kLollipop},
    {"", KLGameLayer::kNoItem},
};

}  // namespace

// Rule calls that draw get their dice here: the layer's own when set, gameDice() otherwise.
klrules::Dice& KLGameLayer::dice() const { return dice_ ? *dice_ : gameDice(); }

// --- the loop ------------------------------------------------------------------------------------

bool KLGameLayer::anyPieceRunning() const {
  for (KLCrushSprite* p : pieceGrid)
    if (p && p->getNumberOfRunningActions() > 0) return true;
  return false;
}

// Every frame: once the pieces have played the last step, the board takes its next one; a
// settled board with a move shows the hint when the player has been idle long enough.
void KLGameLayer::update(float) {
  if (!isBoardReady() || board_.phase() == klrules::TurnPhase::Swallowing) return;
  // Pieces are polled only while busy is set. The idle hint runs endless scale actions without
  // setting busy, so an unconditional poll would hold the board until the hint was cleared.
  if (busy) busy = anyPieceRunning();
  if (!busy) {
    takePieceEdits();
    board_.step(dice());
    play();
    if (board_.isSettled() && !getShowTime() && !getGameOver()) makeHelpAcition();
  }
  // Worked out last, so that a step taken above already counts: if it unsettled the board, touches
  // are refused from this frame on.
  touchAllowed = !busy && board_.isSettled() && !getShowTime();
}

void KLGameLayer::fillVacancies() {
  takePieceEdits();
  board_.fillVacancies(dice());
  play();
}

int KLGameLayer::getDropSpriteIndex() { return board_.getDropSpriteIndex(dice()); }

int KLGameLayer::getMostRemoveIndex() { return board_.getMostRemoveIndex(dice()); }

// --- detection and removal -----------------------------------------------------------------------

void KLGameLayer::getColChain(KLCrushSprite* start, KLCrushChain& out) const {
  // Const queries hand over edits too, or the board would search cells that lag behind the pieces.
  takePieceEdits();
  fillChain(board_.getColChain(cellOf(start)), out);
}

void KLGameLayer::getRowChain(KLCrushSprite* start, KLCrushChain& out) const {
  takePieceEdits();
  fillChain(board_.getRowChain(cellOf(start)), out);
}

void KLGameLayer::checkAndRemoveChain() {
  takePieceEdits();
  board_.checkAndRemoveChain();
  play();
}

void KLGameLayer::markRemove(KLCrushSprite* piece) {
  takePieceEdits();
  board_.markRemove(cellOf(piece));
  play();
}

KLCrushSprite* KLGameLayer::setSpriteDisplayMode(KLCrushSprite* piece, DisplayMode mode, const KLCrushChain& run) {
  takePieceEdits();
  // The board answers with a cell, and the piece is looked up only after play(), so the result can
  // differ from the piece passed in. Callers should go on with the returned one.
  const int cell = board_.setSpriteDisplayMode(cellOf(piece), mode, runOf(run));
  play();
  return spriteAt(cell);
}

void KLGameLayer::removeCrush() {
  takePieceEdits();
  board_.removeCrush();
  play();
}

void KLGameLayer::actionEndCallback(eng::Node* node) {
  // Holds a reference to the end of the call: play() may let go of the piece, which
  // removeFromParent() still needs.
  eng::RefPtr<KLCrushSprite> piece(static_cast<KLCrushSprite*>(node));
  const int cell = cellOf(piece.get());
  // The board hears of the departure only if the grid still holds this very piece. When another
  // has taken the cell, pieceLeft() would report the wrong one gone; the old node is then just
  // detached.
  if (pieceGrid[cell] == piece.get()) {
    takePieceEdits();
    board_.pieceLeft(cell);
    play();
  }
  piece->removeFromParent();
}

// --- moves ---------------------------------------------------------------------------------------

void KLGameLayer::swapCrush() {
  takePieceEdits();
  board_.swapCrush();
  play();
}

bool KLGameLayer::testSwapCrush(KLCrushSprite* a, KLCrushSprite* b) {
  takePieceEdits();
  const bool found = board_.testSwapCrush(cellOf(a), cellOf(b));
  // A test plays only the events, unlike the full play() after an operation such as swapCrush().
  playEvents();
  return found;
}

bool KLGameLayer::swapMakesRun(KLCrushSprite* a, KLCrushSprite* b) {
  takePieceEdits();
  return board_.swapMakesRun(cellOf(a), cellOf(b));
}

void KLGameLayer::checkingHelp(const KLCrushChain& a, const KLCrushChain& b, const KLCrushChain& c,
                               const KLCrushChain& d) {
  const klrules::Run runs[4] = {runOf(a), runOf(b), runOf(c), runOf(d)};
  board_.checkingHelp(runs);
  playEvents();
}

bool KLGameLayer::testMoveSwapCrush(KLCrushSprite* piece) {
  if (!piece) return false;
  takePieceEdits();
  const bool found = board_.testMoveSwapCrush(cellOf(piece));
  playEvents();
  return found;
}

// Not a plain query: on a board without a move it starts the reshuffle, hence the full play().
bool KLGameLayer::checkIsGameGoOn() {
  takePieceEdits();
  const bool found = board_.checkIsGameGoOn();
  play();
  return found;
}

void KLGameLayer::matrixRebuliding() {
  // Set before the rebuild, so the next update() polls the pieces before it steps; if none is
  // running, busy falls in that frame and the board steps on.
  busy = true;
  takePieceEdits();
  board_.matrixRebuliding(dice());
  play();
}

bool KLGameLayer::isNotTouchMoved(const KLCrushSprite* piece) const {
  // A missing piece counts as immovable here, while isLockCheakSprite() answers false for one.
  // Both hand over only the piece's own cell.
  if (!piece) return true;
  takePieceEdits(cellOf(piece));
  return board_.isNotTouchMoved(cellOf(piece));
}

bool KLGameLayer::isLockCheakSprite(const KLCrushSprite* piece) const {
  if (!piece) return false;
  takePieceEdits(cellOf(piece));
  return board_.isLockCheakSprite(cellOf(piece));
}

// True means the side is open: onTouchMoved() skips a box when this returns false.
bool KLGameLayer::getCrushWall(const KLCrushSprite* piece, int side) const {
  return board_.getCrushWall(cellOf(piece), side);
}

// --- obstacles -----------------------------------------------------------------------------------

bool KLGameLayer::cheakIsHaveMachineHelp() const {
  takePieceEdits();
  return board_.cheakIsHaveMachineHelp();
}

void KLGameLayer::makeMachineHelp() {
  takePieceEdits();
  board_.makeMachineHelp(dice());
  play();
}

void KLGameLayer::cheakBlackHole() {
  takePieceEdits();
  board_.cheakBlackHole();
  play();
}

void KLGameLayer::makeBlackHoleAcition() {
  takePieceEdits();
  board_.makeBlackHoleAcition(dice());
  play();
}

// --- specials, items, bonus time -----------------------------------------------------------------

void KLGameLayer::makeHolyLightExplode(KLCrushSprite* source, int limit) {
  takePieceEdits();
  board_.makeHolyLightExplode(cellOf(source), limit, dice());
  play();
}

void KLGameLayer::setUesItemType(const std::string& name) {
  // Exact match: "Lollipop" selects kLollipop, while a name outside the table leaves the board's
  // item as it was.
  for (const ItemName& entry : kItemNames)
    if (name == entry.name) board_.setUesItemType(entry.item);
}

// The target is not passed in: onTouchBegan() records the touched cell with board_.touch() before
// it calls this.
void KLGameLayer::doItemAction() {
  takePieceEdits();
  board_.doItemAction();
  play();
}

void KLGameLayer::makeItemAction(float) {
  takePieceEdits();
  board_.makeItemAction();
  play();
}

void KLGameLayer::useHolyLightItem(bool used) {
  takePieceEdits();
  board_.useHolyLightItem(used, dice());
  play();
}

void KLGameLayer::makeShowTime() {
  takePieceEdits();
  board_.makeShowTime(dice());
  play();
}

void KLGameLayer::showTimeCallback(int cellIndex) {
  takePieceEdits();
  board_.showTimeCallback(cellIndex, dice());
  play();
}

void KLGameLayer::showTimeEnd(float) {
  takePieceEdits();
  board_.showTimeEnd();
  play();
}

bool KLGameLayer::isHaveEffectCrush() const {
  takePieceEdits();
  return board_.isHaveEffectCrush();
}

KLCrushSprite* KLGameLayer::getRandSpriteInMatrix(int image) {
  takePieceEdits();
  return spriteAt(board_.getRandSpriteInMatrix(image, dice()));
}

// --- stage end -----------------------------------------------------------------------------------

void KLGameLayer::checkStageOver() {
  board_.checkStageOver();
  play();
}

// checkIsGameGoOn() can change the board, so it stands last in the test and runs only on a settled
// board outside show time. touchAllowed is cleared at once because a touch may arrive before the
// next update() works it out anew.
void KLGameLayer::addMoveCount(int n) {
  board_.addMoveCount(n);
  // A lost board is not searched for moves: search it now, so that a board
  // without one starts its reshuffle before anyone sees it settled.
  if (isSettled() && !getShowTime() && !checkIsGameGoOn()) touchAllowed = false;
}
