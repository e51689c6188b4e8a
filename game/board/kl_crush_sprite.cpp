/*
 * Draws one board piece as a small tree of sprites and redraws it when its mode or hit count
 * changes. The node itself has no picture: a face sprite shows the image, and setDisplayMode first
 * clears the decoration layers, then dresses the piece for the new mode. Layers are found by child
 * tag and kept once made, so a later mode reuses them. The hit methods swap the face's frame, the
 * meteor and the iron bar adding a shake, a burst and a sound.
 */
#include "game/board/kl_crush_sprite.h"

#include <algorithm>
#include <iterator>

#include "engine/core/actions.h"
#include "game/board/board_sound.h"
#include "game/board/board_visuals.h"
#include "game/board/kl_shake.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_tools.h"

// Indexed by ImgIndex without a range check, so an image index handed to create must be -1 or 0 to
// 11.
const char* const crushNormal[12] = {
    "C_Monster_zise_Crush.png",     "C_Monster_hongse_Crush.png",   "C_Monster_huangse_Crush.png",
    "C_Monster_lanse_Crush.png",    "C_Monster_lvse_Crush.png",     "C_Monster_taohongse_Crush.png",
    "C_Monster_heibai_Crush.png",   "C_Monster_zongse_Crush.png",   "P_game_yunshi01.png",
    "P_game_heidong.png",           "I_normal_paotai_Crush01.png",  "P_game_tiegun.png",
};
const char* const crush_Nor = "crush_n.png";
const char* const crush_VHC = "P_game_jiantou20.png";
const char* const crush_Lock = "I_normal_suo.png";
const char* const crush_bg_vh_01 = "P_game_BGdanpai01.png";
const char* const crush_bg_vh_02 = "P_game_BGdanpai02.png";
const char* const crush_bg_c_01 = "P_game_BGshizi01.png";
const char* const crush_bg_c_02 = "P_game_BGshizi02.png";
const char* const crush_bg_a_01 = "P_game_BGtongse01.png";
const char* const crush_bg_a_02 = "P_game_BGtongse02.png";
const char* const crush_bg_a_03 = "P_game_BGtongse03.png";
const char* const crush_c_yunshi_02 = "P_game_yunshi02.png";
const char* const crush_c_yunshi_03 = "P_game_yunshi03.png";
const char* const crush_c_paotai_02 = "I_normal_paotai_Crush02.png";
const char* const crush_c_paotai_03 = "I_normal_paotai_Crush03.png";
const char* const crushWall2 = "P_game_tiegun01.png";
const char* const crush_fg_vh = "P_game_tiaowen.png";
const char* const crush_fg_c = "P_game_tiaowen_shizi.png";
const char* const crush_fg_a = "P_game_tiaowen_caihong.png";

namespace {

constexpr int kShakeTag = 77;
// Half of kSide, 52 / 2 = 26, in the piece's own coordinates: face, layers, glow and burst start
// here.
const eng::Vec2 kCentre(26, 26);
constexpr int kArrowTags[] = {KLCrushSprite::kArrowDownTag, KLCrushSprite::kArrowUpTag,
                              KLCrushSprite::kArrowLeftTag, KLCrushSprite::kArrowRightTag};
// Over the face, under nothing: the overlay, and the arrows that run out at its ends.
constexpr int kOverlayZ = 3;

// A decoration layer with nothing more to show: the empty frame, and left out of the drawing.
void clearLayer(eng::Sprite* layer) {
  showFixedFrame(layer, crush_Nor);
  layer->setVisible(false);
}

void showLayer(eng::Sprite* layer, const char* frame) {
  showFixedFrame(layer, frame);
  layer->setVisible(true);
}

// An arrow that runs out to `out` in 0.25 s and back to `back` in 0.2 s, forever.
void loopArrow(eng::Node* arrow, const eng::Vec2& out, const eng::Vec2& back) {
  // MoveTo goes to a fixed spot, so only the first run starts from where the arrow was placed;
  // after that it swings between `out` and `back`, 0.45 s a round.
  arrow->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::MoveTo::create(0.25f, out), eng::MoveTo::create(0.2f, back))));
}

}  // namespace

KLCrushSprite* KLCrushSprite::create(int row, int col, int colourCount, int, int imgIndex) {
  // Only -1 draws from the game's random source; a given index leaves the sequence untouched. With
  // colourCount 5 the draw is 0 to 4.
  if (imgIndex == -1) imgIndex = KLBaseTools::getRand(0, colourCount - 1);
  auto* piece = new KLCrushSprite();
  piece->initCrush(row, col, imgIndex);
  piece->autorelease();
  return piece;
}

void KLCrushSprite::initCrush(int row, int col, int imgIndex) {
  Row = row;
  Col = col;
  ImgIndex = imgIndex;
  // The piece itself shows nothing; its face does, and a special piece's decoration layers,
  // made when it first turns special: a board of plain pieces is a face a cell to draw.
  initWithSpriteFrame(nullptr);
  // Set by hand because there is no frame to take a size from; the children's positions count on
  // the 52-point square.
  setContentSize(eng::Size(kSide, kSide));
  display_ = createFixedFrameSprite(crushNormal[imgIndex], kCentre);
  display_->setScale(0.5f);
  addChild(display_, 2, kDisplayTag);
}

// The cast is unchecked: ask only for tags of sprites. The glow is held as a plain node and is
// reached through glow_ instead.
eng::Sprite* KLCrushSprite::child(int tag) const { return static_cast<eng::Sprite*>(getChildByTag(tag)); }

eng::Sprite* KLCrushSprite::layer(int tag) {
  if (eng::Sprite* made = child(tag)) return made;
  const bool arrow = std::find(std::begin(kArrowTags), std::end(kArrowTags), tag) != std::end(kArrowTags);
  eng::Sprite* made = createFixedFrameSprite(crush_Nor, kCentre);
  // Depths within the piece: background and blink tiles go to 0, the face is at 2, arrows and
  // overlay go to 3.
  addChild(made, arrow || tag == kOverlayTag ? kOverlayZ : 0, tag);
  return made;
}

eng::Node* KLCrushSprite::glow() {
  if (!glow_) {
    glow_ = createGlow(kCentre);
    addChild(glow_, 0, kGlowTag);
  }
  return glow_;
}

void KLCrushSprite::showFrame(int tag, const char* frame) { showLayer(layer(tag), frame); }

void KLCrushSprite::setDisplayMode(DisplayMode mode) {
  mode_ = mode;
  // Starts from a bare face, since layers outlive a mode: a vertical piece turned into a colour
  // piece would otherwise keep its arrows.
  resetSpriteMode();
  switch (mode) {
    // Relies on ImgIndex being a colour: the obstacle modes below overwrite it with their own
    // image, so a former obstacle needs its new image set first.
    case DisplayMode::Normal: showFixedFrame(display_, crushNormal[ImgIndex]); break;
    case DisplayMode::Horizontal:
      setModeHorizontal();
      setSpriteBlink(kBackgroundTag, kBlinkTag, crush_bg_vh_01, crush_bg_vh_02);
      showOverlay(crush_fg_vh, 0);
      playBoardEffect(C_EFFECT_CRUSH);
      break;
    case DisplayMode::Vertical:
      setModeVertical();
      setSpriteBlink(kBackgroundTag, kBlinkTag, crush_bg_vh_01, crush_bg_vh_02);
      // The stripe tile and overlay run along the column.
      for (int tag : {kBackgroundTag, kBlinkTag}) layer(tag)->setRotation(90);
      showOverlay(crush_fg_vh, 90);
      playBoardEffect(C_EFFECT_CRUSH);
      break;
    case DisplayMode::Cross:
      setModeVertical();
      setModeHorizontal();
      setSpriteBlink(kBackgroundTag, kBlinkTag, crush_bg_c_01, crush_bg_c_02);
      showOverlay(crush_fg_c, 0);
      playBoardEffect(C_EFFECT_CRUSH);
      break;
    case DisplayMode::HolyLight:
      setSpriteBlink(kBackgroundTag, kBlinkTag, crush_bg_a_01, crush_bg_a_02);
      showOverlay(crush_fg_a, 0);
      glow()->setVisible(true);
      spinGlow(glow_, true);
      playBoardEffect(C_EFFECT_CRUSH);
      break;
    case DisplayMode::Lock:
      showFrame(kArrowDownTag, crush_Lock);
      // The lock borrows the down arrow's layer and lifts it from 3 to 10, over the face and
      // overlay.
      layer(kArrowDownTag)->setLocalZOrder(10);
      break;
    case DisplayMode::Block:
      showFixedFrame(display_, crushNormal[kMeteorImageIndex]);
      ImgIndex = kMeteorImageIndex;
      // Replaces whatever count was set before; a caller with another count must set it after this
      // call.
      BlockCount = 3;
      setLocalZOrder(100);
      break;
    case DisplayMode::BlackHole:
      showFixedFrame(display_, crushNormal[kBlackHoleImageIndex]);
      ImgIndex = kBlackHoleImageIndex;
      // A board that has drawn the hole's turns already gives them to the piece first.
      if (BlockCount < 1) BlockCount = KLBaseTools::getRand(3, 5);
      setLocalZOrder(10000);
      break;
    case DisplayMode::Machine:
      showFixedFrame(display_, crushNormal[kMachineImageIndex]);
      ImgIndex = kMachineImageIndex;
      RemoveImgIndex = 3;
      BlockCount = 3;
      break;
    case DisplayMode::CrushWall:
      showFixedFrame(display_, crushNormal[kCrushWallImageIndex]);
      ImgIndex = kCrushWallImageIndex;
      BlockCount = 2;
      break;
  }
}

void KLCrushSprite::setModeVertical() {
  setLocalZOrder(10);
  eng::Node* down = layer(kArrowDownTag);
  eng::Node* up = layer(kArrowUpTag);
  for (eng::Node* arrow : {down, up}) {
    showLayer(static_cast<eng::Sprite*>(arrow), crush_VHC);
    arrow->stopAllActions();
    arrow->setPosition(kCentre);
  }
  down->setRotation(90);
  // The ends lie 31 and 21 points from the centre: 26 - 31 = -5 and 26 - 21 = 5, so the arrow
  // swings 5 points either side of the piece's lower edge.
  loopArrow(down, eng::Vec2(26, -5), eng::Vec2(26, 5));
  up->setRotation(-90);
  loopArrow(up, eng::Vec2(26, 57), eng::Vec2(26, 47));
}

void KLCrushSprite::setModeHorizontal() {
  setLocalZOrder(10);
  eng::Node* left = layer(kArrowLeftTag);
  eng::Node* right = layer(kArrowRightTag);
  for (eng::Node* arrow : {left, right}) {
    showLayer(static_cast<eng::Sprite*>(arrow), crush_VHC);
    arrow->stopAllActions();
    arrow->setPosition(kCentre);
  }
  left->setRotationSkewY(180);
  loopArrow(left, eng::Vec2(-5, 26), eng::Vec2(5, 26));
  loopArrow(right, eng::Vec2(57, 26), eng::Vec2(47, 26));
}

void KLCrushSprite::showOverlay(const char* frame, float rotation) {
  eng::Sprite* overlay = layer(kOverlayTag);
  showLayer(overlay, frame);
  // Set on every call, as resetSpriteMode does not turn the overlay back: a vertical piece's 90
  // would stay on when it becomes a cross.
  overlay->setRotation(rotation);
}

void KLCrushSprite::setSpriteBlink(int firstTag, int secondTag, const char* firstFrame, const char* secondFrame) {
  eng::Sprite* first = layer(firstTag);
  eng::Sprite* second = layer(secondTag);
  first->setSpriteFrame(firstFrame);
  second->setSpriteFrame(secondFrame);
  for (eng::Sprite* s : {first, second}) {
    s->stopAllActions();
    s->setPosition(kCentre);
    s->setVisible(true);
  }
  second->runAction(eng::RepeatForever::create(eng::Blink::create(4, 10)));
}

void KLCrushSprite::resetSpriteMode() {
  for (int tag : {kBackgroundTag, kBlinkTag, kArrowDownTag, kArrowUpTag, kArrowLeftTag, kArrowRightTag, kOverlayTag}) {
    // Looks up with child, not layer, so that resetting a plain piece makes no sprites.
    eng::Sprite* s = child(tag);
    if (!s) continue;
    // Stopped before hiding: Blink works by switching visibility, so one left running would show
    // the layer again.
    s->stopAllActions();
    clearLayer(s);
  }
  for (int tag : {kBackgroundTag, kBlinkTag})
    if (eng::Sprite* s = child(tag)) s->setRotation(0);
  if (!glow_) return;
  glow_->setVisible(false);
  spinGlow(glow_, false);
}

void KLCrushSprite::showHitEffect(const char* frame) {
  showFixedFrame(display_, frame);
  // A second hit while the face still shakes would start from a jittered spot and leave the
  // face off centre: the running shake ends (and puts it back) first.
  display_->stopActionByTag(kShakeTag);
  KLShake* shake = KLShake::create(1.0f, 1);
  shake->setTag(kShakeTag);
  display_->runAction(shake);
  addChild(createBurst("blockDown.plist", kCentre, 0.5f), 20);
  setLocalZOrder(100);
  playBoardEffect(C_EFFECT_BLOCKHIT);
}

void KLCrushSprite::setBlockModeCount(int count) {
  BlockCount = count;
  if (count == 2)
    showHitEffect(crush_c_yunshi_02);
  else if (count == 1)
    showHitEffect(crush_c_yunshi_03);
}

// The counts in turn: a recharge to 4 drops to 3 and shows the full picture, 3 to 2 and 2 to 1
// show the second and third pictures, and 1 to 0 returns early with the picture unchanged.
void KLCrushSprite::makeMachineAction() {
  const int before = BlockCount;
  BlockCount = before - 1;
  if (before < 2) return;
  if (before == 4)
    showFixedFrame(display_, crushNormal[kMachineImageIndex]);
  else if (BlockCount == 2)
    showFixedFrame(display_, crush_c_paotai_02);
  else if (BlockCount == 1)
    showFixedFrame(display_, crush_c_paotai_03);
}

void KLCrushSprite::makeCrushWallAction() {
  // Called with 2 it leaves 1; the picture is the same for each hit, as the count is not looked at
  // here.
  --BlockCount;
  showHitEffect(crushWall2);
}

void KLCrushSprite::setHightlight(bool on) {
  if (on == highlight_) return;
  highlight_ = on;
  setBlendFunc(on ? eng::BlendFunc::ALPHA_NON_PREMULTIPLIED : eng::BlendFunc::ALPHA_PREMULTIPLIED);
}
