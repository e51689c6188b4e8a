// Run search, one detection pass, marking, special-piece conversion and the removal pass.
#include <algorithm>
#include <utility>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "game/board/board_visuals.h"
#include "game/board/kl_game_layer.h"
#include "game/play/kl_play_music.h"

namespace {

constexpr int kHolyLightScore = 800;
constexpr int kCrossScore = 500;
constexpr int kStripeScore = 200;
constexpr int kMarkScore = 100;
constexpr int kPieceScore = 20;
constexpr float kShrinkTime = 0.3f;
constexpr int kZeroCombo = 100;
constexpr int kLoudestCombo = 8;

// These pieces cannot start a run. Lock is not among them, so a locked piece can, and
// checkAndRemoveChain deals with runs made only of locks.
bool isObstacleStart(DisplayMode mode) {
  return mode == DisplayMode::Block || mode == DisplayMode::BlackHole || mode == DisplayMode::Machine;
}

}  // namespace

// --- run search ----------------------------------------------------------------------------------

void KLGameLayer::getColChain(KLCrushSprite* start, KLCrushChain& out) const {
  // Collects the horizontal run through start, in spite of the name: the row is fixed and the
  // columns vary. The order is start, then leftwards, then rightwards; from column 3 with matches
  // at 1, 2 and 4 it is 3, 2, 1, 4. A start in a hidden cell gives an empty run.
  out.clear();
  if (inHiddenCell(start)) return;
  out.push_back(start);
  const int row = start->getRow();
  const int image = start->getImgIndex();
  auto joins = [&](int col) {
    KLCrushSprite* p = pieceGrid[row * boardWidth + col];
    // A piece already marked or just converted ends the run, so one pass does not use it twice.
    return p && p->getImgIndex() == image && !p->getIsNeedRemove() && !p->getIgnoreCheck() && !inHiddenCell(p);
  };
  for (int col = start->getCol() - 1; col >= 0 && joins(col); --col) out.push_back(pieceGrid[row * boardWidth + col]);
  for (int col = start->getCol() + 1; col < boardWidth && joins(col); ++col)
    out.push_back(pieceGrid[row * boardWidth + col]);
}

void KLGameLayer::getRowChain(KLCrushSprite* start, KLCrushChain& out) const {
  // The vertical counterpart: start first, then downwards, then upwards, so the last entry is the
  // top end if anything matched above.
  out.clear();
  if (inHiddenCell(start)) return;
  out.push_back(start);
  const int col = start->getCol();
  const int image = start->getImgIndex();
  auto joins = [&](int row) {
    KLCrushSprite* p = pieceGrid[row * boardWidth + col];
    return p && p->getImgIndex() == image && !p->getIsNeedRemove() && !p->getIgnoreCheck() && !inHiddenCell(p);
  };
  for (int row = start->getRow() - 1; row >= 0 && joins(row); --row)
    out.push_back(pieceGrid[row * boardWidth + col]);
  for (int row = start->getRow() + 1; row < boardHeight && joins(row); ++row)
    out.push_back(pieceGrid[row * boardWidth + col]);
}

// --- one detection pass ------------------------------------------------------------------------

bool KLGameLayer::isSwappedPiece(const KLCrushSprite* piece) const {
  // True for the two pieces of the player's swap; a special made by a run goes to one of them
  // first.
  return piece == touchedPiece.get() || piece == targetPiece.get();
}

void KLGameLayer::checkAndRemoveChain() {
  // The flag protects a new special only during the pass that made it; from the next pass on it
  // can match and be marked again.
  for (KLCrushSprite* piece : pieceGrid)
    if (piece) piece->setIgnoreCheck(false);

  bool found = false;
  KLCrushChain across, down;
  for (int i = 0; i < cellCount(); ++i) {
    KLCrushSprite* s = pieceGrid[i];
    if (!s || s->getIsNeedRemove() || s->getIgnoreCheck() || inHiddenCell(s) || isObstacleStart(s->getDisplayMode()))
      continue;
    getColChain(s, across);
    getRowChain(s, down);
    // The longer direction wins and a tie counts as vertical: 4 across and 3 down is horizontal, 3
    // and 3 is vertical.
    const bool vertical = !(across.size() > down.size());
    const KLCrushChain& run = vertical ? down : across;
    if (run.size() < 3) continue;
    // Must be set before handleRun, because stripeMode and the bar removal read it.
    verticalRun = vertical;
    bool allLocked = true;
    for (KLCrushSprite* p : run) allLocked = allLocked && p->getDisplayMode() == DisplayMode::Lock;
    // A run needs at least one piece that is not locked; locks alone neither open nor count as a
    // combo.
    if (allLocked) continue;
    // Raised before the run is handled, since runTeachHook compares it and the score of removed
    // pieces is multiplied by it.
    ++ComboCount;
    handleRun(run);
    found = true;
  }
  if (found) playCrushSound();
  // Runs even when no run was found, because items, bonus time and landed streaks leave marked
  // pieces that are removed only here.
  if (!holyLightFlying) removeCrush();
}

void KLGameLayer::handleRun(const KLCrushChain& run) {
  bool swappedInRun = false;
  for (KLCrushSprite* p : run) swappedInRun = swappedInRun || isSwappedPiece(p);
  if (run.size() >= 5) {
    for (KLCrushSprite* p : run) {
      if (!isSwappedPiece(p)) {
        markRemove(p);
        continue;
      }
      TotolScore += kHolyLightScore;
      // Null means that p itself became the special and must stay. Otherwise another piece of the
      // run carries it, and p goes with the rest.
      if (setSpriteDisplayMode(p, DisplayMode::HolyLight, run)) markRemove(p);
    }
    removeCrushWall(run, verticalRun);
    runTeachHook();
    // A long run without a swapped piece goes on below, where its last piece gets the special.
    if (swappedInRun) return;
  } else if (makeCrossAt(run)) {
    return;
  }
  // Must come before the conversions below: they clear the mark again on the piece that becomes
  // the special.
  markPlainRun(run);
  // A swapped piece in a run of four has already been converted by markPlainRun, so a second
  // special is not given.
  if (swappedInRun) return;
  // A cascade run: the special piece goes to its last piece (right or top end).
  if (run.size() >= 5) {
    TotolScore += kHolyLightScore;
    setSpriteDisplayMode(run.back(), DisplayMode::HolyLight, run);
  } else if (run.size() == 4) {
    TotolScore += kStripeScore;
    setSpriteDisplayMode(run.back(), stripeMode(), run);
  }
}

// A piece of the run that also has a long run the other way becomes a cross.
bool KLGameLayer::makeCrossAt(const KLCrushChain& run) {
  KLCrushChain across, down;
  for (KLCrushSprite* e : run) {
    getColChain(e, across);
    getRowChain(e, down);
    // The first piece with three or more in both directions is the crossing. Three across and
    // three down share it, which makes five cells: one becomes the cross and four are marked.
    if (across.size() < 3 || down.size() < 3) continue;
    // A locked crossing piece makes no cross, and the caller then treats the run as an ordinary
    // one.
    if (e->getDisplayMode() == DisplayMode::Lock) return false;
    TotolScore += kCrossScore;
    KLCrushSprite* converted = setSpriteDisplayMode(e, DisplayMode::Cross, across);
    // A hidden result means that the horizontal run had no Normal piece to convert. It is shown
    // again and the vertical run is tried.
    if (converted && !converted->isVisible()) {
      converted->setVisible(true);
      converted = setSpriteDisplayMode(e, DisplayMode::Cross, down);
    }
    // converted is null when e itself took the mode. The chosen piece is left out of the marking
    // that follows, or it would vanish with its run.
    KLCrushSprite* cross = converted ? converted : e;
    if (!cross->isVisible()) playModeEffect(cross);
    cross->setVisible(true);
    for (KLCrushSprite* p : across)
      if (p != cross) markRemove(p);
    for (KLCrushSprite* p : down)
      if (p != cross) markRemove(p);
    removeCrushWall(across, true);
    removeCrushWall(down, false);
    runTeachHook();
    return true;
  }
  return false;
}

// A vertical run of four makes a row-clearing piece, a horizontal run a column-clearing one.
DisplayMode KLGameLayer::stripeMode() const { return verticalRun ? DisplayMode::Horizontal : DisplayMode::Vertical; }

void KLGameLayer::markPlainRun(const KLCrushChain& run) {
  for (KLCrushSprite* p : run) {
    // Runs of three make no special, so a swapped piece in one is simply marked.
    if (run.size() >= 4 && isSwappedPiece(p)) {
      TotolScore += kStripeScore;
      if (setSpriteDisplayMode(p, stripeMode(), run)) markRemove(p);
    } else {
      markRemove(p);
    }
  }
  removeCrushWall(run, verticalRun);
  runTeachHook();
}

void KLGameLayer::runTeachHook() {
  // The exact comparison lets the tutorial advance on the second run of a combo and not on each
  // later one.
  if (IsGameTeach && ComboCount == 2 && StageNum != 16 && StageNum != 17 && hooks_.gotoNextGameTeachBtn)
    hooks_.gotoNextGameTeachBtn();
}

void KLGameLayer::removeCrushWall(const KLCrushChain& run, bool horizontalBars) {
  std::vector<KLCrushSprite*>& grid = horizontalBars ? hBarGrid : vBarGrid;
  for (KLCrushSprite* p : run) {
    // A reference into the grid, so that setting it to null clears the cell as well. A bar with a
    // block count of 2 or more only takes a hit and stays.
    KLCrushSprite*& bar = grid[cellIndex(p)];
    if (!bar) continue;
    if (bar->getBlockCount() < 2) {
      bar->removeFromParent();
      bar = nullptr;
    } else {
      bar->makeCrushWallAction();
    }
  }
}

// --- conversion and marking ----------------------------------------------------------------------

KLCrushSprite* KLGameLayer::setSpriteDisplayMode(KLCrushSprite* piece, DisplayMode mode, const KLCrushChain& run) {
  auto convert = [&](KLCrushSprite* p) {
    // Without this flag a later call of markRemove in the same pass could destroy the new special.
    p->setIgnoreCheck(true);
    // The piece may have been marked with its run already, and removeCrush would take it at the
    // end of the pass.
    p->setIsNeedRemove(false);
    p->setDisplayMode(mode);
    playModeEffect(p);
  };
  if (piece->getDisplayMode() == DisplayMode::Normal) {
    convert(piece);
    return nullptr;
  }
  for (KLCrushSprite* p : run) {
    if (p->getDisplayMode() == DisplayMode::Normal) {
      convert(p);
      return p;
    }
  }
  // No plain piece to carry the special: its stand-in is hidden and callers test that.
  run.back()->setVisible(false);
  return run.back();
}

void KLGameLayer::markLine(KLCrushSprite* piece, bool column) {
  const int count = column ? boardHeight : boardWidth;
  for (int k = 0; k < count; ++k) {
    // Cells are numbered row by row: on a board 9 wide, column 3 is 3, 12, 21 and so on.
    const int index = column ? k * boardWidth + piece->getCol() : piece->getRow() * boardWidth + k;
    KLCrushSprite* p = pieceGrid[index];
    if (!p || p == piece) continue;
    // Anything but a visible Normal piece goes through markRemove, so specials go off in turn and
    // hidden pieces are refused there. Normal pieces only get the flag, which leaves out the
    // checkBlockNode call they would get in a run.
    if (p->getDisplayMode() != DisplayMode::Normal || inHiddenCell(p))
      markRemove(p);
    else
      p->setIsNeedRemove(true);
  }
}

void KLGameLayer::markRemove(KLCrushSprite* p) {
  if (inHiddenCell(p) || p->getIsNeedRemove() || p->getIgnoreCheck() || p->getDisplayMode() == DisplayMode::BlackHole)
    return;
  // Set before the switch, because the cases call back into this method. Two stripes that hit each
  // other would otherwise recurse without end.
  p->setIsNeedRemove(true);
  switch (p->getDisplayMode()) {
    case DisplayMode::Vertical:
      TotolScore += kMarkScore;
      markLine(p, true);
      break;
    case DisplayMode::Horizontal:
      TotolScore += kMarkScore;
      markLine(p, false);
      break;
    case DisplayMode::Cross:
      TotolScore += kMarkScore;
      markLine(p, true);
      markLine(p, false);
      break;
    case DisplayMode::HolyLight:
      TotolScore += kMarkScore;
      // The limit of 100 selects the piece's own colour.
      makeHolyLightExplode(p, 100);
      break;
    case DisplayMode::Lock:
      TotolScore += kMarkScore;
      if (activeItem == kHammer) break;
      // A hit only opens the lock: the mark is withdrawn and the piece stays as a Normal one,
      // ready for later runs. The hammer leaves above with the mark kept, so the whole piece goes.
      p->setIsNeedRemove(false);
      p->setDisplayMode(DisplayMode::Normal);
      makeLockBroken(p);
      break;
    case DisplayMode::Block:
      TotolScore += kMarkScore;
      if (activeItem != kHammer) checkBlockCrush(p);
      break;
    case DisplayMode::Machine:
      TotolScore += kMarkScore;
      // A machine is never removed by a mark; the hit is handed to checkMonsterMachineCrush
      // instead.
      p->setIsNeedRemove(false);
      checkMonsterMachineCrush(p);
      break;
    default: checkBlockNode(p); break;
  }
}

// --- removal -------------------------------------------------------------------------------------

void KLGameLayer::removeCrush() {
  bool beams = false;
  for (int i = 0; i < cellCount(); ++i) {
    KLCrushSprite* p = pieceGrid[i];
    if (!p || !p->getIsNeedRemove()) continue;
    busy = true;
    // The cells are still occupied while the pieces shrink. busy holds update back until they are
    // gone, and only then does this flag start the fill.
    needFill = true;
    // Position and mode are read before explodeCrush, which resets the mode and may take the piece
    // off the board at once.
    const eng::Vec2 at = p->getPosition();
    switch (p->getDisplayMode()) {
      case DisplayMode::Horizontal:
        explodeSpecialH(at);
        beams = true;
        break;
      case DisplayMode::Vertical:
        explodeSpecialV(at);
        beams = true;
        break;
      case DisplayMode::Cross:
        explodeSpecialV(at);
        explodeSpecialH(at);
        beams = true;
        break;
      default: break;
    }
    explodeCrush(p);
  }
  // Played once, however many beams started in this pass.
  if (beams) KLPlayMusic::playEffect(C_EFFECT_LINEEXPLOER);
}

void KLGameLayer::explodeCrush(KLCrushSprite* piece) {
  if (piece->getImgIndex() == kMeteorImageIndex) {
    actionEndCallback(piece);  // a meteor block goes without animation
    return;
  }
  // The shrink runs on the piece itself, so anyPieceRunning keeps the board busy until the
  // callback has emptied the cell.
  piece->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrinkTime, 0),
                                         eng::CallFuncN::create([this](eng::Node* n) { actionEndCallback(n); })));
  playStarsEffect(piece);
}

void KLGameLayer::playStarsEffect(KLCrushSprite* piece) {
  piece->setDisplayMode(DisplayMode::Normal);
  const eng::Vec2 at = piece->getPosition();
  eng::Node* circle = createFileSprite("circle.png", at);
  circle->setScale(0);
  circle->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrinkTime, 1), eng::RemoveSelf::create()));
  addChild(circle, 10);
  addChild(createBurst("stars.plist", at), 20);
}

void KLGameLayer::actionEndCallback(eng::Node* node) {
  // Holds the piece alive to the end of the method, since leaving the grid and its parent may drop
  // the last other reference.
  eng::RefPtr<KLCrushSprite> piece(static_cast<KLCrushSprite*>(node));
  KLCrushSprite*& cell = pieceGrid[cellIndex(piece.get())];
  // The cell is emptied only if it still holds this piece.
  if (cell == piece.get()) cell = nullptr;
  const int image = piece->getImgIndex();
  if (image >= 0 && image < kTargetCount) {
    // The remaining count stops at zero, but the score depends on the initial target, so such
    // pieces still pay after the target is met. With a combo of 3 each gives 20 * 3 = 60.
    if (remainingTargets[image] > 0) --remainingTargets[image];
    if (initialTargets[image] > 0) TotolScore += kPieceScore * ComboCount;
  }
  piece->removeFromParent();
  idleSeconds = 7;
  KLPlayMusic::playEffect(C_EFFECT_ACTION);
  // The layer lets go of a removed piece, so a pending item finds null instead of a piece that has
  // left the board.
  if (piece.get() == touchedPiece.get()) touchedPiece.reset();
}

void KLGameLayer::playCrushSound() {
  // The effect number is the base plus the combo: 3 plays 103, and 8 or more plays 108.
  KLPlayMusic::playEffect(kZeroCombo + std::min(ComboCount, kLoudestCombo));
}

void KLGameLayer::playModeEffect(KLCrushSprite* piece) {
  playLayoutOnce(ModeEffectFile, positionOfItem(piece), 1000, 1.0f, 1.0f);
}

void KLGameLayer::explodeSpecialH(const eng::Vec2& at) {
  const float w = eng::Director::getInstance()->getWinSize().width;
  // Each beam travels a full window width, enough to leave the screen from any column. Beams are
  // nodes of their own and do not keep the board busy.
  const std::pair<const char*, float> beams[] = {{"colorHRight.png", -w}, {"colorHLeft.png", w}};
  for (const auto& [file, dx] : beams) {
    eng::Node* beam = createFileSprite(file, at);
    beam->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 4, 0.4f),
                                          eng::MoveTo::create(0.6f, eng::Vec2(at.x + dx, at.y)),
                                          eng::RemoveSelf::create()));
    addChild(beam, 10);
  }
}

void KLGameLayer::explodeSpecialV(const eng::Vec2& at) {
  const float h = eng::Director::getInstance()->getWinSize().height;
  // The same pair turned upright, with the window height as the distance and the long side of the
  // stretch in y.
  const std::pair<const char*, float> beams[] = {{"colorVDown.png", -h}, {"colorVUp.png", h}};
  for (const auto& [file, dy] : beams) {
    eng::Node* beam = createFileSprite(file, at);
    beam->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 0.4f, 4),
                                          eng::MoveTo::create(0.6f, eng::Vec2(at.x, at.y + dy)),
                                          eng::RemoveSelf::create()));
    addChild(beam, 10);
  }
}
