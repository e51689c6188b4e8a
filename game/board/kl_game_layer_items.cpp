// Colour explosions, board items, the start-of-stage colour item and bonus time.
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "game/board/board_visuals.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_tools.h"
#include "game/play/kl_play_music.h"

namespace {

// The streaks, the idle streak and the source's own wait all use this time, so the board stays
// busy for as long as they fly.
constexpr float kStreakTime = 1.0f;
constexpr float kItemDelay = 0.8f;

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

eng::Color3B KLGameLayer::getIndexColor(int image) {
  static constexpr eng::Color3B kColours[] = {
      {155, 95, 60},   {255, 105, 110}, {255, 255, 110}, {135, 200, 255}, {80, 255, 100},
      {255, 125, 160}, {255, 100, 145}, {35, 35, 50},    {200, 95, 25},
  };
  // An index outside the table gives white instead of reading past its end.
  if (image < 0 || image >= static_cast<int>(std::size(kColours))) return eng::Color3B{255, 255, 255};
  return kColours[image];
}

// --- colour explosion ----------------------------------------------------------------------------

void KLGameLayer::makeHolyLightExplode(KLCrushSprite* source, int limit) {
  busy = true;
  // While this is set, checkAndRemoveChain marks pieces but removes none, so the targets stay on
  // the board until the streaks reach them.
  holyLightFlying = true;
  holyLightStarted = true;
  // A move to where the piece already is: nothing is seen, but it is a running action on a piece,
  // and that keeps anyPieceRunning true during the flight.
  source->runAction(eng::MoveTo::create(kStreakTime, source->getPosition()));
  // A limit of 9 or less goes for a colour the stage still needs; a larger one, such as 100, takes
  // the source's own colour.
  const int colour = limit <= 9 ? getMostRemoveIndex() : source->getImgIndex();
  const eng::Vec2 from = source->getPosition();
  int taken = 0;
  for (int i = 0; i < cellCount() && taken < limit; ++i) {
    KLCrushSprite* p = pieceGrid[i];
    // Marked pieces are skipped. A source that comes from markRemove is already marked and gets no
    // streak, while a Lollipop's source is not and is taken with the rest.
    if (!p || p->getImgIndex() != colour || inHiddenCell(p) || p->getIsNeedRemove()) continue;
    eng::Node* streak = createStreak(0.6f, 0.6f, 35, getIndexColor(colour));
    streak->setPosition(from);
    const eng::BezierConfig path{eng::Vec2(from.x, from.y - 100), eng::Vec2(from.x + 100, from.y), p->getPosition()};
    streak->runAction(eng::Sequence::create(eng::BezierTo::create(kStreakTime, path),
                                            eng::CallFuncN::create([this](eng::Node* n) { holyLightEndCallback(n); })));
    addChild(streak, 100);
    // This may set off further specials, even another colour explosion, which calls this method
    // again from inside the loop.
    markRemove(p);
    ++taken;
  }
  // With nothing to hit, an idle streak outside the visible area still runs the callback; without
  // it holyLightFlying would stay set and removal would be blocked.
  if (taken == 0) {
    eng::Node* idle = createStreak(0.8f, 0.8f, 50, eng::Color3B{255, 255, 255});
    idle->setPosition(-100, -100);
    idle->runAction(eng::Sequence::create(eng::DelayTime::create(kStreakTime),
                                          eng::CallFuncN::create([this](eng::Node* n) { holyLightEndCallback(n); })));
    addChild(idle, 100);
  }
  // Keeps the turn open, so that closeTurn is still reached when no swap was made.
  actionPending = true;
  KLPlayMusic::playEffect(C_EFFECT_HOLYLIGHT);
}

void KLGameLayer::holyLightEndCallback(eng::Node* streak) {
  // The first streak to land clears the flag for all of them, which works because they share one
  // flight time.
  holyLightFlying = false;
  streak->removeFromParent();
}

KLCrushSprite* KLGameLayer::getRandSpriteInMatrix(int image) {
  // An image of -1 means any colour. The result is null when no piece qualifies, so callers must
  // test it.
  if (image == -1) {
    // The loop below counts only draws that hit a piece, so on an empty grid it would never end.
    bool anyPiece = false;
    for (KLCrushSprite* p : pieceGrid) anyPiece = anyPiece || p;
    if (!anyPiece) return nullptr;
    for (int draws = 0; draws < cellCount();) {
      const int row = KLBaseTools::getRand(0, boardHeight - 1);
      const int col = KLBaseTools::getRand(0, boardWidth - 1);
      KLCrushSprite* p = pieceAt(row, col);
      if (!p) continue;
      ++draws;
      if (isLockCheakSprite(p)) return p;
    }
    // Chance may miss the few pieces that qualify, so after cellCount() failed draws the grid is
    // searched in order.
    for (KLCrushSprite* p : pieceGrid)
      if (isLockCheakSprite(p)) return p;
    return nullptr;
  }
  std::vector<KLCrushSprite*> candidates;
  for (KLCrushSprite* p : pieceGrid)
    if (p && p->getImgIndex() == image && isLockCheakSprite(p)) candidates.push_back(p);
  if (candidates.empty()) return nullptr;
  // With a single candidate, draws 0 and 1 both lead to it.
  const int r = KLBaseTools::getRand(0, static_cast<int>(candidates.size()));
  return candidates[std::max(r - 1, 0)];
}

// --- board items -----------------------------------------------------------------------------

void KLGameLayer::setUesItemType(const std::string& name) {
  // A name that is not in the table leaves the current item as it was.
  for (const ItemName& entry : kItemNames)
    if (name == entry.name) activeItem = entry.item;
}

void KLGameLayer::doItemAction() {
  KLCrushSprite* piece = touchedPiece.get();
  // These tests also refuse a second use while the first is pending, because actionPending is set
  // below, before the delay starts.
  if (movePending || actionPending || needFill || refilling || MoveCount < 1 || ShowTime) return;
  if (!piece || inHiddenCell(piece) || piece->getDisplayMode() == DisplayMode::BlackHole) return;
  // A machine made into a cross would leave the board while its turn rules still point at it.
  if (activeItem == kCrossBomb && piece->getDisplayMode() == DisplayMode::Machine) return;
  busy = true;
  touchAllowed = false;
  IsUseItem = true;
  actionPending = true;
  // Indexed by the item's number, so the order must follow the item constants of KLGameLayer.
  static constexpr const char* kAnimations[] = {nullptr, "Donghua_daoju_tiechui.csb", "Donghua_daoju_zhadan.csb",
                                                nullptr, "Donghua_daoju_mofabang.csb"};
  setItemAnima(kAnimations[activeItem]);
  // The wait runs on the touched piece, so the board stays busy (and the turn open) until
  // the item has acted.
  piece->runAction(eng::Sequence::create(eng::DelayTime::create(kItemDelay),
                                         eng::CallFunc::create([this] { makeItemAction(0); })));
}

void KLGameLayer::setItemAnima(const char* file) {
  eng::Vec2 at = touchedPiece->getPosition();
  if (activeItem != kCrossBomb) at.x += 52;
  playLayoutOnce(file, at, 100, 0.5f, 0.6f);
}

void KLGameLayer::makeItemAction(float) {
  KLCrushSprite* piece = touchedPiece.get();
  // The touched piece can be gone after the delay. The item is still cleared and the hook still
  // called, so the item's use ends either way.
  if (piece) {
    switch (activeItem) {
      // activeItem is still kHammer during this call, and markRemove reads it: a Lock or Block
      // then stays marked at once instead of only being unlocked or hit.
      case kHammer: markRemove(piece); break;
      case kCrossBomb:
        // Once the piece is a Cross, marking it clears its row and column through the usual path.
        // The mode must therefore be set first.
        piece->setDisplayMode(DisplayMode::Cross);
        markRemove(piece);
        break;
      case kLollipop: makeHolyLightExplode(piece, 100); break;
      default: break;
    }
  }
  // Cleared only after the switch, since both the switch and markRemove depend on it.
  activeItem = kNoItem;
  touchedPiece.reset();
  if (hooks_.doItemUseAction) hooks_.doItemUseAction();
}

// --- the start-of-stage colour item --------------------------------------------------------------

void KLGameLayer::useHolyLightItem(bool used) {
  if (!used) {
    // update does nothing until boardReady is set. Without the item that happens here, otherwise
    // only at the end of the animation, after about 2.4 seconds.
    boardReady = true;
    return;
  }
  const eng::Size win = eng::Director::getInstance()->getWinSize();
  eng::Node* item = createFrameSprite("DaoJu_tongsexiao.png", eng::Vec2(win.width / 2, win.height / 2));
  item->setScale(0);
  addChild(item, 100);
  holyLightTarget = getRandSpriteInMatrix(-1);
  // With no suitable piece the item jumps on the spot, and the callback still makes the board
  // ready.
  const eng::Vec2 to = holyLightTarget ? holyLightTarget->getPosition() : item->getPosition();
  item->runAction(eng::Sequence::create(
      eng::ScaleTo::create(1.0f, 1.2f), eng::ScaleBy::create(0.2f, 1.05f, 0.9f), eng::ScaleTo::create(0.2f, 1.0f),
      eng::JumpTo::create(1.0f, to, 100, 2),
      eng::CallFuncN::create([this](eng::Node* n) { useHolyLightCallback(n); })));
}

void KLGameLayer::useHolyLightCallback(eng::Node* node) {
  node->removeFromParent();
  if (holyLightTarget) holyLightTarget->setDisplayMode(DisplayMode::HolyLight);
  boardReady = true;
}

// --- bonus time ----------------------------------------------------------------------------------

void KLGameLayer::makeShowTime() {
  // A copy, because showTimeCallback lowers MoveCount while the bonus runs.
  const int moves = MoveCount;
  // The gaps between conversions shrink. With 4 moves step is 0.04, the conversions come at 0.2,
  // 0.36, 0.48 and 0.56 seconds, and showTimeEnd follows at 1.56. The added 1 also avoids a
  // division by zero when no moves are left.
  const float step = 0.2f / (moves + 1);
  float at = 0;
  for (int i = 0; i < moves; ++i) {
    // Nothing is converted yet at this point, so the same piece can be drawn for two moves.
    KLCrushSprite* p = getRandSpriteInMatrix(-1);
    at = at + 0.2f - i * step;
    if (!p) continue;
    // The cell is kept rather than the piece, so the callback acts on whatever lies there when its
    // time comes.
    const int index = cellIndex(p);
    if (hooks_.createShowTimeAni) {
      hooks_.createShowTimeAni(index, at, p->getPosition());
    } else {
      runAction(eng::Sequence::create(eng::DelayTime::create(at),
                                      eng::CallFunc::create([this, index] { showTimeCallback(index); })));
    }
  }
  scheduleOnce(&KLGameLayer::showTimeEnd, at + 1.0f);
}

void KLGameLayer::showTimeCallback(int index) {
  if (index >= 0 && index < cellCount()) {
    if (KLCrushSprite* p = pieceGrid[index]) {
      const int r = KLBaseTools::getRand(0, 100);
      // A draw of 39 gives Horizontal, 40 gives Vertical, and 80 or more gives Cross.
      p->setDisplayMode(r <= 39 ? DisplayMode::Horizontal : r <= 79 ? DisplayMode::Vertical : DisplayMode::Cross);
      eng::ScaleBy* squash = eng::ScaleBy::create(0.1f, 1.2f, 0.8f);
      // ScaleBy multiplies the current scale, so the last step sets 1.0 outright and leaves no
      // distortion behind.
      p->runAction(eng::Sequence::create(squash, squash->reverse(), eng::ScaleBy::create(0.1f, 1.05f, 0.9f),
                                         eng::ScaleTo::create(0.1f, 1.0f)));
    }
  }
  // Each callback uses up one move, even when its cell is empty.
  --MoveCount;
}

void KLGameLayer::showTimeEnd(float) {
  for (KLCrushSprite* p : pieceGrid) {
    if (!p) continue;
    const DisplayMode mode = p->getDisplayMode();
    if (mode == DisplayMode::Horizontal || mode == DisplayMode::Vertical || mode == DisplayMode::Cross ||
        mode == DisplayMode::HolyLight)
      markRemove(p);
  }
  bonusEnded = true;
  // Needed even if nothing was marked: it makes update reach closeTurn, which sees bonusEnded and
  // decides whether the stage is over.
  actionPending = true;
}

void KLGameLayer::playLayoutOnce(const char* file, const eng::Vec2& at, int z, float scale, float speed) {
  eng::Node* effect = createLayoutOnce(file, speed);
  effect->setPosition(at);
  effect->setScale(scale);
  addChild(effect, z);
}
