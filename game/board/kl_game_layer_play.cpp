// Playing what the rules board did: each event becomes the pieces' actions, effects and
// sounds. Where the board waits for an animation, its end calls the board back.
#include <utility>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "game/board/board_sound.h"
#include "game/board/board_visuals.h"
#include "game/board/kl_game_layer.h"
#include "game/board/kl_shake.h"
#include "game/board/landing_squash.h"
#include "game/data/game_constants.h"
#include "game/rules/turn_timing.h"

namespace {

using klrules::BoardEventKind;

// Start height of a new piece, in the layer's coordinates. It replaces just the y of the target,
// so the piece drops straight down its own column.
constexpr float kDropFromY = 600;
// High enough to draw the hole over its victim while both stand on the same spot during a jump.
constexpr int kHoleZ = 10000;

// The cast is unchecked, so an event's value must already be one of the DisplayMode numbers.
DisplayMode modeOf(int value) { return static_cast<DisplayMode>(value); }

}  // namespace

// Turns one board event into its visible effect. Cells are row * width + col, and the meaning of
// value depends on the kind: a display mode, an image, a combo, an item or a colour. Events must
// be played in the order the board gave them, because each looks its piece up in pieceGrid as the
// earlier ones left it. Left, for example, empties the slot that Removed still needs.
void KLGameLayer::playEvent(const klrules::BoardEvent& e) {
  switch (e.kind) {
    case BoardEventKind::Swapped: playSwap(e.cell, e.other, true); break;
    case BoardEventKind::SwapRefused: playSwap(e.cell, e.other, false); break;
    // No piece moves here. The view is just marked busy, closed to touches and its selection
    // marker hidden, as it would be for a real swap.
    case BoardEventKind::SwapIdle:
      busy = true;
      touchAllowed = false;
      chooseHint->setVisible(false);
      break;
    case BoardEventKind::RunsFound:
      // The run number picks the sound by offset from the base. Runs beyond kLoudestCombo repeat
      // the loudest one instead of reaching into the effect numbers after it.
      playBoardEffect(kEffectRunBase + std::min(e.value, kLoudestCombo));
      break;
    case BoardEventKind::Converted:
      pieceGrid[e.cell]->setDisplayMode(modeOf(e.value));
      playModeEffect(e.cell);
      break;
    case BoardEventKind::ModeSet: pieceGrid[e.cell]->setDisplayMode(modeOf(e.value)); break;
    case BoardEventKind::ModeEffect: playModeEffect(e.cell); break;
    case BoardEventKind::TeachStep:
      // Host hooks are optional, so each is tested before it is called.
      if (hooks_.gotoNextGameTeachBtn) hooks_.gotoNextGameTeachBtn();
      break;
    case BoardEventKind::Removed: playRemoval(e.cell, modeOf(e.value)); break;
    case BoardEventKind::BeamsFired: playBoardEffect(C_EFFECT_LINEEXPLOER); break;
    case BoardEventKind::Left: playGone(e.cell); break;
    case BoardEventKind::LockBroken: makeLockBroken(pieceGrid[e.cell]); break;
    case BoardEventKind::MeteorHit: pieceGrid[e.cell]->setBlockModeCount(e.value); break;
    case BoardEventKind::MachineHit:
      playModeEffect(e.cell);
      pieceGrid[e.cell]->makeMachineAction();
      playBoardEffect(C_EFFECT_MACHINE);
      break;
    case BoardEventKind::MachineRecharged:
      pieceGrid[e.cell]->setBlockCount(4);
      pieceGrid[e.cell]->makeMachineAction();
      break;
    // For bars, a non-zero value means the horizontal grid and zero the vertical one; both are
    // indexed by cell.
    case BoardEventKind::BarHit: (e.value ? hBarGrid : vBarGrid)[e.cell]->makeCrushWallAction(); break;
    case BoardEventKind::BarRemoved: {
      // A reference to the slot, not a copy of the pointer: the grid holds plain pointers, so the
      // slot itself has to be cleared once the bar has left its parent.
      KLCrushSprite*& bar = (e.value ? hBarGrid : vBarGrid)[e.cell];
      bar->removeFromParent();
      bar = nullptr;
      break;
    }
    case BoardEventKind::HoleShrinks: moveBlackHole(pieceGrid[e.cell]); break;
    case BoardEventKind::HoleJumps: playHoleJump(e.cell, e.other); break;
    case BoardEventKind::HoleGrows: playHoleGrow(e.cell); break;
    case BoardEventKind::Explosion: playExplosion(e.cell); break;
    case BoardEventKind::Streak: playStreak(e.cell, e.other, e.value); break;
    case BoardEventKind::IdleStreak: playIdleStreak(); break;
    case BoardEventKind::Exploded: playBoardEffect(C_EFFECT_HOLYLIGHT); break;
    case BoardEventKind::ItemStarted: playItem(e.cell, e.value); break;
    case BoardEventKind::ItemUsed:
      if (hooks_.doItemUseAction) hooks_.doItemUseAction();
      break;
    case BoardEventKind::ColourItem: playColourItem(e.cell); break;
    // Moves nothing itself; the Fell and Spawned events carry the moves.
    case BoardEventKind::Gravity: busy = true; break;
    case BoardEventKind::Fell: playFall(e.cell, e.other); break;
    case BoardEventKind::Spawned: playSpawn(e.cell, e.value); break;
    case BoardEventKind::Replaced: playReplace(e.cell, e.value); break;
    case BoardEventKind::Praise: playComboEffectSound(e.value); break;
    // A host with its own reshuffle animation takes over from here. Without one, the layer
    // reshuffles by itself after a pause, so a board with no host does not stall.
    case BoardEventKind::NoMoves:
      if (hooks_.playShuaXinAni)
        hooks_.playShuaXinAni();
      else
        scheduleOnce([this](float) { matrixRebuliding(); }, klrules::kHostPauseSeconds, "matrixRebuliding");
      break;
    case BoardEventKind::Hinted: showHint(); break;
    // Works like NoMoves: the host announces bonus time, or the layer starts it after the same
    // pause.
    case BoardEventKind::TargetsDone:
      if (hooks_.showTimeBegins)
        hooks_.showTimeBegins();
      else
        scheduleOnce([this](float) { makeShowTime(); }, klrules::kHostPauseSeconds, "makeShowTime");
      break;
    case BoardEventKind::BonusStreak: playBonusStreak(e.cell, e.seconds); break;
    case BoardEventKind::BonusConverted: playBonusPiece(e.cell, modeOf(e.value)); break;
    case BoardEventKind::BonusEnds: scheduleOnce(&KLGameLayer::showTimeEnd, e.seconds); break;
    case BoardEventKind::MovesOut:
    case BoardEventKind::StageOver: break;  // the controller reads them from the board
  }
}

// --- swap ----------------------------------------------------------------------------------------

// Each piece moves to where the other was; a refused pair comes back.
void KLGameLayer::playSwap(int a, int b, bool accepted) {
  busy = true;
  touchAllowed = false;
  chooseHint->setVisible(false);
  KLCrushSprite* pa = pieceGrid[a];
  KLCrushSprite* pb = pieceGrid[b];
  // Both places are read up front, as each piece's goal is the other's starting point.
  const eng::Vec2 fromA = pa->getPosition();
  const eng::Vec2 fromB = pb->getPosition();
  const float t = klrules::kSwapSeconds;
  if (accepted) {
    // The grid changes at once, before the pieces arrive, so later events that name these cells
    // find the swapped pieces.
    std::swap(pieceGrid[a], pieceGrid[b]);
    idleSeconds = klrules::kIdleSeconds;
    pa->runAction(eng::MoveTo::create(t, fromB));
    pb->runAction(eng::MoveTo::create(t, fromA));
    return;
  }
  // Out and back takes twice the swap time. The grid and the idle countdown stay as they were,
  // since nothing changed on the board.
  pa->runAction(eng::Sequence::create(eng::MoveTo::create(t, fromB), eng::MoveTo::create(t, fromA)));
  pb->runAction(eng::Sequence::create(eng::MoveTo::create(t, fromA), eng::MoveTo::create(t, fromB)));
}

// --- removal -------------------------------------------------------------------------------------

// Stripes fire their beams; a meteor block goes at once (its Left follows), any other piece
// shrinks away plain, and its end tells the board.
void KLGameLayer::playRemoval(int cell, DisplayMode mode) {
  busy = true;
  KLCrushSprite* piece = pieceGrid[cell];
  const eng::Vec2 at = piece->getPosition();
  // Beams follow the mode carried by the event, not the piece's current look. Cross fires both
  // pairs, the vertical one first.
  if (mode == DisplayMode::Horizontal || mode == DisplayMode::Cross) {
    if (mode == DisplayMode::Cross) explodeSpecialV(at);
    explodeSpecialH(at);
  } else if (mode == DisplayMode::Vertical) {
    explodeSpecialV(at);
  }
  // The block keeps its grid slot until its Left event, so it gets neither the shrink nor the end
  // callback.
  if (piece->getImgIndex() == kMeteorImageIndex) return;
  piece->runAction(eng::Sequence::create(eng::ScaleTo::create(klrules::kLeaveSeconds, 0),
                                         eng::CallFuncN::create([this](eng::Node* n) { actionEndCallback(n); })));
  playStarsEffect(piece);
}

// Drops the special look, so it must come after anything that still needs it. The circle grows
// from nothing in the same time the piece takes to shrink, then removes itself.
void KLGameLayer::playStarsEffect(KLCrushSprite* piece) {
  piece->setDisplayMode(DisplayMode::Normal);
  const eng::Vec2 at = piece->getPosition();
  eng::Node* circle = createFileSprite("circle.png", at);
  circle->setScale(0);
  circle->runAction(
      eng::Sequence::create(eng::ScaleTo::create(klrules::kLeaveSeconds, 1), eng::RemoveSelf::create()));
  addChild(circle, 10);
  addChild(createBurst("stars.plist", at), 20);
}

void KLGameLayer::playGone(int cell) {
  // Holds a reference for the length of this call, because leaving the parent may release the last
  // one.
  eng::RefPtr<KLCrushSprite> piece(pieceGrid[cell]);
  pieceGrid[cell] = nullptr;
  piece->removeFromParent();
  // A piece leaving counts as activity, so the countdown to the hint starts again.
  idleSeconds = klrules::kIdleSeconds;
  playBoardEffect(C_EFFECT_ACTION);
}

// Places the effect from the cell number, not from the piece, so it works even if the slot is
// empty or the piece is moving. On a board 9 wide, cell 23 is row 2, column 5.
void KLGameLayer::playModeEffect(int cell) {
  playLayoutOnce(ModeEffectFile, positionOfItem(cell / getBoardWidth(), cell % getBoardWidth()), 1000, 1.0f, 1.0f);
}

// Two beams start on the piece, stretch to four times their length while thinning for 0.3 s, then
// slide a full window width in opposite directions for 0.6 s. They remove themselves after 0.9 s
// and do not report to the board.
void KLGameLayer::explodeSpecialH(const eng::Vec2& at) {
  const float w = eng::Director::getInstance()->getWinSize().width;
  const std::pair<const char*, float> beams[] = {{"colorHRight.png", -w}, {"colorHLeft.png", w}};
  for (const auto& [file, dx] : beams) {
    eng::Node* beam = createFileSprite(file, at);
    beam->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 4, 0.4f),
                                          eng::MoveTo::create(0.6f, eng::Vec2(at.x + dx, at.y)),
                                          eng::RemoveSelf::create()));
    addChild(beam, 10);
  }
}

// The same as the horizontal pair, with the stretch on the other axis and the window's height as
// the distance.
void KLGameLayer::explodeSpecialV(const eng::Vec2& at) {
  const float h = eng::Director::getInstance()->getWinSize().height;
  const std::pair<const char*, float> beams[] = {{"colorVDown.png", -h}, {"colorVUp.png", h}};
  for (const auto& [file, dy] : beams) {
    eng::Node* beam = createFileSprite(file, at);
    beam->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 0.4f, 4),
                                          eng::MoveTo::create(0.6f, eng::Vec2(at.x, at.y + dy)),
                                          eng::RemoveSelf::create()));
    addChild(beam, 10);
  }
}

// --- gravity and new pieces --------------------------------------------------------------------

// The piece moves in 0.2 s whatever the distance, and its face squashes as it lands.
void KLGameLayer::makeMoveAction(KLCrushSprite* p, float duration, const eng::Vec2& to) {
  // An earlier move would pull against the new one, so it is dropped. This also drops any callback
  // still queued on the piece.
  p->stopAllActions();
  p->runAction(eng::MoveTo::create(duration, to));
  // The squash runs on the face, a separate node, so it does not disturb the piece's own move.
  eng::Node* face = p->getDisplaySprite();
  face->stopAllActions();
  face->runAction(LandingSquash::create());
}

void KLGameLayer::playFall(int from, int to) {
  KLCrushSprite* p = pieceGrid[from];
  // The target slot must already be empty, or its piece would be lost from the grid; from and to
  // must differ, or the piece would erase itself. Row and column are set before the move so that
  // the goal is worked out from the new cell.
  pieceGrid[to] = p;
  pieceGrid[from] = nullptr;
  p->setRow(to / getBoardWidth());
  p->setCol(to % getBoardWidth());
  makeMoveAction(p, klrules::kFallSeconds, positionOfItem(p));
}

// New pieces come from behind the mask above the board.
void KLGameLayer::playSpawn(int cell, int image) {
  KLCrushSprite* p = makePiece(cell, image);
  const eng::Vec2 to = positionOfItem(p);
  // The fall time is fixed, so pieces with further to go move faster: a goal at y 200 means 400
  // units, one at y 500 only 100, in the same time.
  p->setPosition(to.x, kDropFromY);
  makeMoveAction(p, klrules::kFallSeconds, to);
}

// A wave from cell 0: the old piece shrinks away as the new one grows in its place.
void KLGameLayer::playReplace(int cell, int image) {
  // Fetched before makePiece is called for the same cell. If t were 0.4 s, the old piece would be
  // gone at 0.4, the new face would start growing at 0.6 and reach its scale of 0.5 at 1.0.
  KLCrushSprite* old = pieceGrid[cell];
  const float t = klrules::reshuffleSeconds(cell);
  old->getDisplaySprite()->runAction(eng::ScaleTo::create(t, 0));
  old->runAction(eng::Sequence::create(eng::DelayTime::create(t), eng::RemoveSelf::create()));
  KLCrushSprite* fresh = makePiece(cell, image);
  fresh->setPosition(positionOfItem(fresh));
  fresh->getDisplaySprite()->setScale(0);
  fresh->getDisplaySprite()->runAction(
      eng::Sequence::create(eng::DelayTime::create(t * 1.5f), eng::ScaleTo::create(t, 0.5f)));
  // A move to where the piece already stands shows nothing; it just keeps an action running on the
  // piece for that long.
  fresh->runAction(eng::MoveTo::create(t + klrules::kReshuffleSettleSeconds, fresh->getPosition()));
}

// --- the turn end --------------------------------------------------------------------------------

void KLGameLayer::playComboEffectSound(int combo) {
  // The higher threshold is tested first. A combo of 3 gets no praise, 4 and 5 the lesser word, 6
  // and up the greater.
  if (combo >= 6) {
    playComboEffectWord(TaiBangLei);
    playBoardEffect(C_EFFECT_TAIBANGLE);
  } else if (combo >= 4) {
    playComboEffectWord(ZhenBuCuo);
    playBoardEffect(C_EFFECT_ZHENBUCUO);
  }
}

// The word starts five times too large and invisible, is opaque after 0.25 s and at normal size
// after 0.5 s, then fades for 0.8 s and removes itself at 1.3 s.
void KLGameLayer::playComboEffectWord(const char* frame) {
  eng::Node* word = createFrameSprite(frame, eng::Vec2(240, 550));
  word->setScale(5);
  word->setOpacity(0);
  word->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::FadeIn::create(0.25f), eng::ScaleTo::create(0.5f, 1)), eng::FadeOut::create(0.8f),
      eng::RemoveSelf::create()));
  addChild(word, 1000);
}

// --- obstacles -----------------------------------------------------------------------------------

void KLGameLayer::makeLockBroken(KLCrushSprite* piece) {
  busy = true;
  // One shake object is run by the piece and also handed to the break effect. No end callback is
  // attached here.
  KLShake* shake = KLShake::create(klrules::kLockShakeSeconds, 1);
  piece->runAction(shake);
  eng::Node* broken = createLockBreak(piece->getPosition(), shake);
  addChild(broken, 100);
  broken->setLocalZOrder(600);
  playBoardEffect(C_EFFECT_BLOCKBOOM);
}

// The piece swells to five times its size while its face fades out. The end of the swelling, not
// of the fade, is what calls back.
void KLGameLayer::moveBlackHole(KLCrushSprite* hole) {
  busy = true;
  touchAllowed = false;
  hole->getDisplaySprite()->runAction(eng::FadeOut::create(klrules::kHoleSeconds));
  hole->runAction(eng::Sequence::create(eng::ScaleTo::create(klrules::kHoleSeconds, 5),
                                        eng::CallFuncN::create([this](eng::Node* n) { blackHoleEndCallback(n); })));
}

void KLGameLayer::blackHoleEndCallback(eng::Node* node) {
  busy = true;
  touchAllowed = false;
  // Changes made on the pieces go in before the board decides, and play() then shows what it
  // decided. The cell comes from the node's own row and column, so these must be up to date; the
  // cast holds because the action was run on a piece.
  takePieceEdits();
  board_.blackHoleShrunk(cellOf(static_cast<KLCrushSprite*>(node)), dice());
  play();
}

// The hole stands where its victim stood; the victim stays a moment, then goes.
void KLGameLayer::playHoleJump(int from, int to) {
  KLCrushSprite* hole = pieceGrid[from];
  KLCrushSprite* victim = pieceGrid[to];
  hole->setPosition(victim->getPosition());
  hole->setLocalZOrder(kHoleZ);
  // From here the victim is in no grid slot, and its parent keeps it until RemoveSelf. Its move to
  // its own position is just a delay.
  pieceGrid[from] = nullptr;
  pieceGrid[to] = hole;
  hole->setRow(to / getBoardWidth());
  hole->setCol(to % getBoardWidth());
  victim->runAction(eng::Sequence::create(eng::MoveTo::create(klrules::kHoleSeconds, victim->getPosition()),
                                          eng::RemoveSelf::create()));
}

// Undoes the swelling and the fade. The cell must be the one the hole stands in now, so after a
// jump it is the new cell. The board is told when the hole is back to scale 1.
void KLGameLayer::playHoleGrow(int cell) {
  KLCrushSprite* hole = pieceGrid[cell];
  hole->getDisplaySprite()->runAction(eng::FadeIn::create(klrules::kHoleSeconds));
  hole->runAction(eng::Sequence::create(eng::ScaleTo::create(klrules::kHoleSeconds, 1),
                                        eng::CallFuncN::create([this](eng::Node*) { board_.blackHoleGrown(); })));
}
