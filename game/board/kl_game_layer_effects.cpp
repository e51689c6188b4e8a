// Playing colour explosions, board items, the start-of-stage colour item and bonus time.
#include <iterator>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "game/board/board_visuals.h"
#include "game/board/kl_game_layer.h"
#include "game/rules/turn_timing.h"

eng::Color3B KLGameLayer::getIndexColor(int image) {
  static constexpr eng::Color3B kColours[] = {
      {155, 95, 60},   {255, 105, 110}, {255, 255, 110}, {135, 200, 255}, {80, 255, 100},
      {255, 125, 160}, {255, 100, 145}, {35, 35, 50},    {200, 95, 25},
  };
  if (image < 0 || image >= static_cast<int>(std::size(kColours))) return eng::Color3B{255, 255, 255};
  return kColours[image];
}

// --- colour explosion ----------------------------------------------------------------------------

// The source holds still for the streaks' flight, which keeps the board waiting.
void KLGameLayer::playExplosion(int source) {
  busy = true;
  KLCrushSprite* from = pieceGrid[source];
  from->runAction(eng::MoveTo::create(klrules::kStreakSeconds, from->getPosition()));
}

void KLGameLayer::playStreak(int source, int target, int colour) {
  const eng::Vec2 from = pieceGrid[source]->getPosition();
  eng::Node* streak = createStreak(0.6f, 0.6f, 35, getIndexColor(colour));
  streak->setPosition(from);
  const eng::BezierConfig path{eng::Vec2(from.x, from.y - 100), eng::Vec2(from.x + 100, from.y),
                               pieceGrid[target]->getPosition()};
  streak->runAction(eng::Sequence::create(eng::BezierTo::create(klrules::kStreakSeconds, path),
                                          eng::CallFuncN::create([this](eng::Node* n) { holyLightEndCallback(n); })));
  addChild(streak, 100);
}

// An explosion that found nothing still flies a streak out of sight, for as long.
void KLGameLayer::playIdleStreak() {
  eng::Node* idle = createStreak(0.8f, 0.8f, 50, eng::Color3B{255, 255, 255});
  idle->setPosition(-100, -100);
  idle->runAction(eng::Sequence::create(eng::DelayTime::create(klrules::kStreakSeconds),
                                        eng::CallFuncN::create([this](eng::Node* n) { holyLightEndCallback(n); })));
  addChild(idle, 100);
}

void KLGameLayer::holyLightEndCallback(eng::Node* streak) {
  board_.streakLanded();
  streak->removeFromParent();
}

// --- board items -----------------------------------------------------------------------------

// The item's animation plays on the touched piece; the wait runs on the piece too, so the
// board stays busy (and the turn open) until the item has acted.
void KLGameLayer::playItem(int cell, int item) {
  busy = true;
  touchAllowed = false;
  static constexpr const char* kAnimations[] = {nullptr, "Donghua_daoju_tiechui.csb", "Donghua_daoju_zhadan.csb",
                                                nullptr, "Donghua_daoju_mofabang.csb"};
  KLCrushSprite* piece = pieceGrid[cell];
  eng::Vec2 at = piece->getPosition();
  if (item != kCrossBomb) at.x += 52;
  setItemAnima(kAnimations[item], at);
  piece->runAction(eng::Sequence::create(eng::DelayTime::create(klrules::kItemSeconds),
                                         eng::CallFunc::create([this] { makeItemAction(0); })));
}

void KLGameLayer::setItemAnima(const char* file, const eng::Vec2& at) { playLayoutOnce(file, at, 100, 0.5f, 0.6f); }

// --- the start-of-stage colour item --------------------------------------------------------------

void KLGameLayer::playColourItem(int target) {
  const eng::Size win = eng::Director::getInstance()->getWinSize();
  eng::Node* item = createFrameSprite("DaoJu_tongsexiao.png", eng::Vec2(win.width / 2, win.height / 2));
  item->setScale(0);
  addChild(item, 100);
  const eng::Vec2 to = target != klrules::kNoCell ? pieceGrid[target]->getPosition() : item->getPosition();
  item->runAction(eng::Sequence::create(
      eng::ScaleTo::create(1.0f, 1.2f), eng::ScaleBy::create(0.2f, 1.05f, 0.9f), eng::ScaleTo::create(0.2f, 1.0f),
      eng::JumpTo::create(1.0f, to, 100, 2),
      eng::CallFuncN::create([this](eng::Node* n) { useHolyLightCallback(n); })));
}

void KLGameLayer::useHolyLightCallback(eng::Node* node) {
  node->removeFromParent();
  takePieceEdits();
  board_.colourItemLanded();
  play();
}

// --- bonus time ----------------------------------------------------------------------------------

// The host flies the streak; without one, the piece turns when the streak would have landed.
void KLGameLayer::playBonusStreak(int cell, float delay) {
  if (hooks_.createShowTimeAni) {
    hooks_.createShowTimeAni(cell, delay, pieceGrid[cell]->getPosition());
    return;
  }
  runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                  eng::CallFunc::create([this, cell] { showTimeCallback(cell); })));
}

void KLGameLayer::playBonusPiece(int cell, DisplayMode mode) {
  KLCrushSprite* p = pieceGrid[cell];
  p->setDisplayMode(mode);
  eng::ScaleBy* squash = eng::ScaleBy::create(0.1f, 1.2f, 0.8f);
  p->runAction(eng::Sequence::create(squash, squash->reverse(), eng::ScaleBy::create(0.1f, 1.05f, 0.9f),
                                     eng::ScaleTo::create(0.1f, 1.0f)));
}

void KLGameLayer::playLayoutOnce(const char* file, const eng::Vec2& at, int z, float scale, float speed) {
  eng::Node* effect = createLayoutOnce(file, speed);
  effect->setPosition(at);
  effect->setScale(scale);
  addChild(effect, z);
}
