// The update loop, the turn end, gravity, diagonal slides, the refill and new pieces' colours.
#include <algorithm>

#include "engine/core/actions.h"
#include "game/board/board_visuals.h"
#include "game/board/kl_game_layer.h"
#include "game/board/landing_squash.h"
#include "game/data/kl_base_tools.h"
#include "game/play/kl_play_music.h"

namespace {

// Every move has the same length whatever its distance: a drop of one cell and a drop of five both
// take 0.2 seconds, so all pieces started in one pass land together.
constexpr float kFallTime = 0.2f;
constexpr float kDropFromY = 600;
// Stage 47 lets hidden pieces fall out of its holes whatever surrounds them.
constexpr int kOpenHolesStage = 47;
constexpr int kTutorialDropStage = 2;

// These modes never fall straight down. Such a piece acts as a floor: the vacancies under it can
// only be filled from the side, through checkLockFill.
bool isStuck(DisplayMode mode) {
  return mode == DisplayMode::Block || mode == DisplayMode::Lock || mode == DisplayMode::Machine ||
         mode == DisplayMode::BlackHole;
}

// The same four modes that showTimeEnd sets off; the two lists must agree, or closeTurn could wait
// for a piece that is never marked.
bool isSpecial(DisplayMode mode) {
  return mode == DisplayMode::Horizontal || mode == DisplayMode::Vertical || mode == DisplayMode::Cross ||
         mode == DisplayMode::HolyLight;
}

}  // namespace

// --- the update loop -----------------------------------------------------------------------------

bool KLGameLayer::anyPieceRunning() const {
  // Only actions on the piece node itself count. Streaks, beams and the squash on the display
  // sprite run on other nodes and do not hold the board.
  for (KLCrushSprite* p : pieceGrid)
    if (p && p->getNumberOfRunningActions() > 0) return true;
  return false;
}

// ShowTime and GameOver are not part of this test, so a caller that cares about them has to ask
// separately, as addMoveCount does.
bool KLGameLayer::isSettled() const {
  return boardReady && !busy && !movePending && !actionPending && !needFill && !refilling && !holyLightStarted &&
         !holyLightFlying && !blackHoleMoving;
}

// One step per frame, and only when no piece is moving: either a gravity pass or a search for
// runs. A removal sets needFill, the fill sets busy, and once the pieces have landed the search
// runs again, until a pass finds nothing and the turn can close.
void KLGameLayer::update(float) {
  if (!boardReady || blackHoleMoving) return;
  if (busy) busy = anyPieceRunning();
  if (!busy) {
    // Filling comes before searching, so runs are never looked for while a fill is still
    // requested.
    if (needFill || refilling) {
      fillVacancies();
      // From here on only refilling, which fillVacancies sets itself, asks for a further pass.
      needFill = false;
    } else {
      checkAndRemoveChain();
      // The turn closes only when the search just made has left nothing to fill; otherwise the
      // cascade goes on within the same turn.
      if ((movePending || actionPending) && !needFill && !refilling) closeTurn();
      if (!cheakIsHaveMachineHelp() && !holyLightStarted) makeBlackHoleAcition();
    }
    // This flag outlives the flight until a pass has run with the streaks landed. That pass
    // removes the marked pieces, so the stage end is not judged before them.
    if (!holyLightFlying) holyLightStarted = false;
    if (!movePending && !actionPending && !needFill && !refilling && !holyLightStarted && !holyLightFlying &&
        !blackHoleMoving && !ShowTime) {
      // The stage end is judged before the search for moves, because it can set ShowTime or
      // GameOver, and either makes that search pointless.
      checkStageOver();
      if (!ShowTime && !GameOver && checkIsGameGoOn()) makeHelpAcition();
    }
  }
  // Worked out afresh in each update that gets this far, so a value set elsewhere lasts only until
  // then.
  touchAllowed = !busy && boardReady;
  if (movePending || actionPending || needFill || refilling || holyLightStarted || holyLightFlying ||
      blackHoleMoving || ShowTime)
    touchAllowed = false;
}

void KLGameLayer::closeTurn() {
  actionPending = false;
  IsUseItem = false;
  // After bonus time this branch can be entered repeatedly. showTimeEnd marks the specials still
  // on the board and sets actionPending again, which leads back here once they are gone; the stage
  // is over when none is left.
  if (bonusEnded) {
    if (isHaveEffectCrush()) {
      showTimeEnd(0);
    } else {
      bonusEnded = false;
      StageOver = true;
    }
    return;
  }
  // Only a swap costs a move. An item sets actionPending alone, so it ends here without touching
  // MoveCount, but makeMachineHelp still runs for it.
  if (movePending) {
    if (!isTimedStage()) --MoveCount;
    movePending = false;
    cheakBlackHole();
    playComboEffectSound();
  }
  makeMachineHelp();
}

void KLGameLayer::playComboEffectSound() {
  // The higher threshold must be tested first: a combo of 7 gets the first word, 4 or 5 the
  // second, and 3 or less stays silent.
  if (ComboCount >= 6) {
    playComboEffectWord(TaiBangLei);
    KLPlayMusic::playEffect(C_EFFECT_TAIBANGLE);
  } else if (ComboCount >= 4) {
    playComboEffectWord(ZhenBuCuo);
    KLPlayMusic::playEffect(C_EFFECT_ZHENBUCUO);
  }
}

void KLGameLayer::playComboEffectWord(const char* frame) {
  eng::Node* word = createFrameSprite(frame, eng::Vec2(240, 550));
  word->setScale(5);
  word->setOpacity(0);
  // The word shrinks from five times its size while it fades in, then fades out and removes
  // itself, so nobody has to keep a pointer to it.
  word->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::FadeIn::create(0.25f), eng::ScaleTo::create(0.5f, 1)), eng::FadeOut::create(0.8f),
      eng::RemoveSelf::create()));
  addChild(word, 1000);
}

// A special piece hidden in a hole cannot go off; counting it would hold bonus time open
// for ever.
bool KLGameLayer::isHaveEffectCrush() const {
  for (KLCrushSprite* p : pieceGrid)
    if (p && isSpecial(p->getDisplayMode()) && !inHiddenCell(p)) return true;
  return false;
}

// --- gravity -------------------------------------------------------------------------------------

void KLGameLayer::fillVacancies() {
  verticalRun = true;
  busy = true;
  refilling = false;
  slideMoved = false;
  // For each column, the number of vacancies above its last piece that stayed put; these are the
  // cells that receive new pieces.
  std::array<int, kMaxBoardSide> emptyAtTop{};
  for (int col = 0; col < boardWidth; ++col) {
    // Counts the empty cells below the current row, scanning upwards. With pieces in rows 0, 3 and
    // 4 of a column five high, gap is 2 at row 3, so the pieces move to rows 1 and 2 and new ones
    // go into rows 3 and 4.
    int gap = 0;
    for (int row = 0; row < boardHeight; ++row) {
      KLCrushSprite* p = pieceGrid[row * boardWidth + col];
      if (!p) {
        ++gap;
        continue;
      }
      if (gap == 0) continue;
      const CellKind kind = cellKindAt(row, col);
      bool falls = true;
      if (isStuck(p->getDisplayMode()) || kind == CellKind::Fixed) {
        falls = false;
      } else if (kind == CellKind::Hole && StageNum != kOpenHolesStage) {
        // A piece in a hole falls only if all other cells of its row pass isWallSprite, or all
        // cells above it do. In the top row there is nothing above, so the second test holds at
        // once.
        bool rowAllHoles = true;
        for (int c = 0; c < boardWidth; ++c)
          if (c != col && !isWallSprite(row, c)) rowAllHoles = false;
        bool holesAbove = true;
        for (int r = row + 1; r < boardHeight; ++r)
          if (!isWallSprite(r, col)) holesAbove = false;
        falls = rowAllHoles || holesAbove;
      }
      if (falls) {
        // gap stays as it is: the piece leaves its own cell empty, so the next one up has just as
        // far to fall.
        slideMoved = true;
        lineMoveAction(p, row, col, gap);
      } else {
        // The count restarts above a piece that stays, since nothing can fall through it.
        checkLockFill(p);
        gap = 0;
      }
    }
    emptyAtTop[col] = gap;
  }
  // checkLockFill may have asked for another pass without finding a piece to slide. If nothing
  // moved in this one, the next would find the same board, and update would fill for ever.
  if (!slideMoved) refilling = false;
  for (int col = 0; col < boardWidth; ++col) {
    for (int row = boardHeight - emptyAtTop[col]; row < boardHeight; ++row) {
      // New pieces call for one more pass, because they may slide under a blocked piece. If that
      // pass finds nothing to do, refilling stays false and the search for runs follows.
      refilling = true;
      createAndDropCrushEX(row, col);
    }
  }
}

void KLGameLayer::lineMoveAction(KLCrushSprite* p, int row, int col, int drop) {
  // The grid changes at once and only the picture takes time, so the rest of the scan already
  // works with the final cells.
  pieceGrid[(row - drop) * boardWidth + col] = p;
  pieceGrid[row * boardWidth + col] = nullptr;
  p->setRow(row - drop);
  makeMoveAction(p, kFallTime, positionOfItem(row - drop, col));
  // The row must be set before this, since the piece's new cell decides whether it is shown.
  p->setVisible(!inHiddenCell(p));
}

// Fills the cell right under f, a piece that does not fall, with a neighbour from f's own row that
// slides down diagonally. The right neighbour is tried first.
void KLGameLayer::checkLockFill(KLCrushSprite* f) {
  const int row = f->getRow();
  const int col = f->getCol();
  if (row == 0 || pieceGrid[(row - 1) * boardWidth + col]) return;
  // The clamp keeps the index within the row; at the edge it yields f itself.
  KLCrushSprite* right = pieceGrid[row * boardWidth + std::min(col + 1, boardWidth - 1)];
  KLCrushSprite* left = pieceGrid[row * boardWidth + std::max(col - 1, 0)];
  if (right && isLockCheakSprite(right)) {
    slideMoved = true;
    refilling = true;
    crossMoveAction(f, right);
  } else if (left && isLockCheakSprite(left)) {
    slideMoved = true;
    refilling = true;
    // The left column has already been scanned in this pass, so its piece may just have started to
    // fall. It is then left alone, and refilling brings the slide in a later pass.
    if (left->getNumberOfRunningActions() == 0) crossMoveAction(f, left);
  } else {
    // No neighbour can slide yet, but one may arrive from above; the request is dropped in
    // fillVacancies if nothing moved.
    refilling = true;
  }
}

void KLGameLayer::crossMoveAction(KLCrushSprite* f, KLCrushSprite* s) {
  // cellIndex reads the piece's own row and column, so the old cell must be cleared before they
  // change. With f at row 4, column 3, the neighbour ends at row 3, column 3.
  pieceGrid[cellIndex(s)] = nullptr;
  s->setRow(f->getRow() - 1);
  s->setCol(f->getCol());
  pieceGrid[cellIndex(s)] = s;
  makeMoveAction(s, kFallTime, positionOfItem(s));
  s->setVisible(!inHiddenCell(s));
}

void KLGameLayer::makeMoveAction(KLCrushSprite* p, float duration, const eng::Vec2& to) {
  // A newer move replaces an unfinished one, and any other action waiting on the piece is
  // cancelled with it.
  p->stopAllActions();
  p->runAction(eng::MoveTo::create(duration, to));
  eng::Node* face = p->getDisplaySprite();
  face->stopAllActions();
  face->runAction(LandingSquash::create());
}

void KLGameLayer::createAndDropCrushEX(int row, int col) {
  KLCrushSprite* p = KLCrushSprite::create(row, col, colourCount, maxSide, getDropSpriteIndex());
  const eng::Vec2 to = positionOfItem(row, col);
  // All new pieces start at the same height, even several in one column, and spread out only as
  // they fall.
  p->setPosition(to.x, kDropFromY);
  addChild(p, 3);
  pieceGrid[row * boardWidth + col] = p;
  makeMoveAction(p, kFallTime, to);
  p->setVisible(!inHiddenCell(p));
}

// --- colours of new pieces -------------------------------------------------------------------

int KLGameLayer::getDropSpriteIndex() {
  const int r = KLBaseTools::getRand(0, 100);
  // With a dropBias of 30, draws from 0 to 29 give a colour the stage still needs. The tutorial
  // drop comes after that and leaves out colour 2; -1 means that no colour is chosen here.
  if (r < dropBias) return getMostRemoveIndex();
  if (StageNum == kTutorialDropStage && IsGameTeach) {
    static constexpr int kTutorialColours[] = {0, 1, 3, 4, 5};
    return kTutorialColours[KLBaseTools::getRand(0, 4)];
  }
  return -1;
}

// Picks at random among the images with an open target, not the one with the most left.
int KLGameLayer::getMostRemoveIndex() {
  std::array<int, 8> wanted{};
  int n = 0;
  for (int image = 0; image < 8; ++image)
    if (remainingTargets[image] > 0) wanted[n++] = image;
  // With all targets met, any of the stage's colours will do.
  if (n == 0) return KLBaseTools::getRand(0, colourCount - 1);
  const int r = KLBaseTools::getRand(0, n);
  // Draws 0 and 1 both give the first entry, and a draw of n gives the last, so the index stays
  // below n.
  return wanted[std::max(r - 1, 0)];
}

void KLGameLayer::setDropRandNum() {
  // The help fades as stages go on: stage 18 gets 15, stage 36 and later get 1. The tests rely on
  // their rising order.
  if (StageNum <= 15)
    dropBias = 30;
  else if (StageNum <= 20)
    dropBias = 15;
  else if (StageNum <= 25)
    dropBias = 10;
  else if (StageNum <= 30)
    dropBias = 8;
  else if (StageNum <= 35)
    dropBias = 3;
  else
    dropBias = 1;
}

// --- stage end -----------------------------------------------------------------------------------

void KLGameLayer::checkStageOver() {
  bool targetsDone = true;
  for (int left : remainingTargets) targetsDone = targetsDone && left == 0;
  // Tested before the move count, so meeting the last target with the last move starts bonus time
  // instead of losing. A timed stage does not end this way.
  if (targetsDone && !isTimedStage()) {
    // Set before the bonus itself starts, so that the updates during the wait neither allow
    // touches nor come back here.
    ShowTime = true;
    if (hooks_.showTimeBegins)
      hooks_.showTimeBegins();
    else
      scheduleOnce([this](float) { makeShowTime(); }, 1.0f, "makeShowTime");
  }
  if (!ShowTime && MoveCount <= 0) {
    MoveCount = 0;
    GameOver = true;
  }
}

void KLGameLayer::addMoveCount(int n) {
  MoveCount = std::min(MoveCount + n, 999);
  // Cleared whatever n is; if the count is still not above zero, the next settled update sets it
  // again.
  GameOver = false;
  // A lost board is not searched for moves: search it now, so that a board
  // without one starts its reshuffle before anyone sees it settled.
  if (isSettled() && !ShowTime && !checkIsGameGoOn()) touchAllowed = false;
}
