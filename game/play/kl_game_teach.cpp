/*
 * Runs a tutorial as a layer over the board or the map. StartGameTeach builds the text box and
 * hand, then takes the first step from the step table; CreatClipintNode dresses the screen for
 * whatever m_Step points at. Events arrive through GotoNextGameTeachBtn and lead to advance, which
 * loads the next step or, when there is none, calls close. A guided swap takes a longer path:
 * update arms it once the board has settled, and onGuidedRun checks the pieces before advancing.
 * SetGameLayer has to come before StartGameTeach wherever board cells are used.
 */
#include "game/play/kl_game_teach.h"

#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/graphics/clipping_node.h"
#include "engine/graphics/layer_color.h"
#include "engine/graphics/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/board/kl_game_layer.h"
#include "game/data/game_constants.h"
#include "game/data/game_switches.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/panel_widgets.h"
#include "game/play/kl_game_scene_panel_manger.h"

KLGameTeach* KLGameTeach::Instance = nullptr;

namespace {

// Clears the static pointer on a runtime reset, so that no static call reaches a layer from before
// it.
const bool kInstanceReset = eng::runtime::onReset([] { KLGameTeach::Instance = nullptr; });

constexpr const char* kTextBoxName = "GameTeachAni";
constexpr const char* kHandName = "handAni";
constexpr const char* kCellHole = "P_game_youxiqge_Alpha.png";
// Below kTopZ, so the dark mask does not cover the text box and the hand.
constexpr int kMaskZ = 99;
constexpr int kTopZ = 101;
constexpr float kHandScale = 0.85f;
// The fingertip rests on the piece.
const eng::Vec2 kFingertip(10, -35);
// Side of the square kept clear around a cell's centre; half of it, 26.5, also takes placeTextBox
// from an outer row's centre to the board's edge.
constexpr float kCellBox = 53;
// Between the text box and what it must leave in view.
constexpr float kBoxGap = 4;

// An empty first rectangle gives back the second, so a union can start from a default one. Without
// that, uniting nothing with a 30 by 40 box at (10, 20) would stretch to the origin and give 40 by
// 60 at (0, 0).
eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
  if (a.size.width <= 0 && a.size.height <= 0) return b;
  const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
  const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
  return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

eng::Rect around(const eng::Vec2& centre, const eng::Size& size) {
  return eng::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

using Hand = TeachHand::Kind;

}  // namespace

KLGameTeach* KLGameTeach::create() { return eng::createWithInit<KLGameTeach>(); }

bool KLGameTeach::init() {
  if (!Layer::init()) return false;
  Instance = this;
  return true;
}

// A newer layer may have taken Instance over; its pointer must survive this one's end.
KLGameTeach::~KLGameTeach() {
  if (Instance == this) Instance = nullptr;
}

// May be called again on the same layer: the old children and callbacks go first. m_Kind is set
// before the step lookup because close stores completion by it, even when the tutorial turns out
// to have no steps.
void KLGameTeach::StartGameTeach(GameTeachState kind) {
  if (m_GameLayer) m_GameLayer->useHolyLightItem(false);
  m_Active = true;
  removeAllChildren();
  unscheduleAllCallbacks();
  m_Kind = kind;
  // Stays false while the steps run; close decides its value afterwards.
  kldata::CanClickBtn = false;
  CreatGameTeachAni();
  m_StepNum = 1;
  m_Step = teachStep(m_Kind, KLBaseDataCenter::StageNum, m_StepNum);
  if (!m_Step) {
    close(false);
    return;
  }
  CreatClipintNode();
  scheduleUpdate();
}

void KLGameTeach::CreatGameTeachAni() {
  m_TextBox = eng::ui::LayoutLoader::createNode("GameCsd/Node_jiaoxue.csb");
  // An empty node stands in when the layout does not load, so the placing code can use m_TextBox
  // unchecked. The text and buttons are looked up by name and tested for null before use.
  if (!m_TextBox) m_TextBox = eng::Node::create();
  m_TextBox->setPosition(100, 600);
  addChild(m_TextBox, kTopZ, kTextBoxName);
  m_Text = eng::ui::seekNodeByName<eng::ui::Text>(m_TextBox, "Text_TeachShuoMing");
  m_NextBtn = eng::ui::seekNodeByName<eng::ui::Button>(m_TextBox, "jiaoxuexiayibu");
  m_CloseBtn = eng::ui::seekNodeByName<eng::ui::Button>(m_TextBox, "jiaoxueguanbi");
  if (m_NextBtn)
    m_NextBtn->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { ClickNextBtn(sender, static_cast<int>(type)); });
  if (m_CloseBtn)
    m_CloseBtn->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { ClickCloseBtn(sender, static_cast<int>(type)); });
  klpanels::SetBtnPressAnimation(m_TextBox);
  m_Hand = eng::Sprite::createWithSpriteFrameName("P_jiaoxue_shou.png");
  m_Hand->setVisible(false);
  m_Hand->setScale(kHandScale);
  addChild(m_Hand, kTopZ, kHandName);
}

// Needs a non-null m_Step. The box and the hand are reused from step to step; the mask is built
// anew.
void KLGameTeach::CreatClipintNode() {
  // Everything but the text box and the hand belongs to the step before.
  const std::vector<eng::Node*> children = getChildren();
  // Walks a copy of the list, since removeChild changes the original.
  for (eng::Node* child : children)
    if (child != m_TextBox && child != m_Hand) removeChild(child, true);
  // Each step starts unarmed, so pieces held for an earlier swap cannot complete this one.
  m_SwapFrom.reset();
  m_SwapTo.reset();
  m_Armed = false;

  // The buttons are shown or hidden before the box is placed, because getTextBoxRect counts
  // visible parts only.
  if (m_NextBtn) m_NextBtn->setVisible(m_Step->waits == TeachEvent::NextButton);
  if (m_CloseBtn) m_CloseBtn->setVisible(m_Step->waits == TeachEvent::CloseButton);
  placeTextBox();
  if (m_Text) m_Text->setString(KLStringManger::getString(m_Step->textId));
  SetHandImageAni();

  // The screen dims everywhere but over the stencil's pictures.
  auto* clip = eng::ClippingNode::create(createStencil());
  // Inverted, the clip draws the dark layer outside the stencil, and the alpha threshold gives a
  // hole the picture's opaque shape instead of its full rectangle. An alpha of 150 out of 255 is
  // about 59 percent black.
  clip->setInverted(true);
  clip->setAlphaThreshold(0.5f);
  clip->addChild(eng::LayerColor::create({0, 0, 0, 150}));
  addChild(clip, kMaskZ);
}

// Unites the boxes of the visible direct children, which are in the text box's own space, then
// adds its position: a part at (-20, 10) in a box at (130, 500) lands at (110, 510). This holds
// while the box node itself is not scaled or rotated.
eng::Rect KLGameTeach::getTextBoxRect() const {
  eng::Rect box;
  if (!m_TextBox) return box;
  for (eng::Node* part : m_TextBox->getChildren())
    if (part->isVisible() && part->getContentSize().width > 0) box = unite(box, part->getBoundingBox());
  box.origin = box.origin + m_TextBox->getPosition();
  return box;
}

// The cells the step uncovers, the one it lets the player touch, the hand's path and what it
// points at, and the uncovered HUD spot.
std::vector<eng::Rect> KLGameTeach::keptInView() const {
  // A step's wholeBoard flag adds nothing here, so such a step's box is not moved on account of
  // the board's cells.
  std::vector<eng::Rect> kept;
  const eng::Size cell(kCellBox, kCellBox);
  if (m_GameLayer) {
    for (const TeachCell& c : m_Step->cells) kept.push_back(around(cellAt(c) + m_Step->cellShift, cell));
    // Unused cells stay at (-1, -1) and are skipped. Repeats do no harm, as the list serves only
    // for overlap tests.
    for (const TeachCell& c : {m_Step->allowed, m_Step->hand.from, m_Step->hand.to})
      if (c.valid()) kept.push_back(around(cellAt(c) + m_Step->cellShift, cell));
  }
  if (m_Step->hand.kind == TeachHand::Kind::PointScreen) kept.push_back(around(m_Step->hand.at, cell));
  // The hand itself, where it starts and where it ends.
  const eng::Size hand = m_Hand->getContentSize() * kHandScale;
  const TeachHand& h = m_Step->hand;
  if (m_GameLayer && (h.kind == Hand::Drag || h.kind == Hand::PointCell))
    for (const TeachCell& c : {h.from, h.to})
      if (c.valid()) kept.push_back(around(cellAt(c) + m_Step->cellShift + kFingertip, hand));
  // The sprite is made just to measure its frame and is not added to the scene.
  if (m_Step->hole.picture)
    if (eng::Sprite* hole = eng::Sprite::createWithSpriteFrameName(m_Step->hole.picture))
      kept.push_back(around(m_Step->hole.at, hole->getContentSize()));
  return kept;
}

// The box stands where the step says, unless it would cover what the step shows: then above
// the board, else below it; above when both would.
void KLGameTeach::placeTextBox() {
  m_TextBox->setPosition(m_Step->box);
  const std::vector<eng::Rect> kept = keptInView();
  // Reads the box's present position, so a candidate place has to be set before asking.
  auto covers = [&] {
    const eng::Rect box = getTextBoxRect();
    for (const eng::Rect& r : kept)
      if (box.intersectsRect(r)) return true;
    return false;
  };
  if (!m_GameLayer || !covers()) return;
  const eng::Rect box = getTextBoxRect();
  const float screenTop = eng::Director::getInstance()->getVisibleSize().height;
  // Row 0 is the bottom row and the last row the top one, so these two centres give the board's
  // vertical edges.
  const float boardTop = cellAt({m_GameLayer->getBoardHeight() - 1, 0}).y + kCellBox / 2;
  const float boardBottom = cellAt({0, 0}).y - kCellBox / 2;
  // Distance from the pictures' lower edge up to the node's own position. If the node stands at
  // 500 and its pictures start at 460, it is 40, and a lower edge wanted at 600 means placing the
  // node at 640.
  const float offsetY = m_Step->box.y - box.getMinY();
  // Clamped to keep the box on the screen. With the board's top at 600, a screen 800 high and a
  // box 150 high, the lower edge goes to min(604, 650) = 604; a box 220 high gets min(604, 580) =
  // 580.
  const float above = std::min(boardTop + kBoxGap, screenTop - box.size.height) + offsetY;
  const float below = std::max(boardBottom - kBoxGap - box.size.height, 0.0f) + offsetY;
  for (float y : {above, below}) {
    m_TextBox->setPositionY(y);
    if (!covers()) return;
  }
  // The loop has left the box at the lower place, so it is put back.
  m_TextBox->setPositionY(above);
}

// Without cells or a HUD spot the stencil stays empty and the whole screen dims, as in the first
// step of stage 1. Whole-board holes ignore cellShift.
eng::Node* KLGameTeach::createStencil() const {
  eng::Node* stencil = eng::Node::create();
  auto hole = [&](const char* frame, const eng::Vec2& at) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    picture->setPosition(at);
    stencil->addChild(picture);
  };
  if (m_GameLayer) {
    for (const TeachCell& cell : m_Step->cells) hole(kCellHole, cellAt(cell) + m_Step->cellShift);
    if (m_Step->wholeBoard)
      for (int row = 0; row < m_GameLayer->getBoardHeight(); ++row)
        for (int col = 0; col < m_GameLayer->getBoardWidth(); ++col) hole(kCellHole, cellAt({row, col}));
  }
  if (m_Step->hole.picture) hole(m_Step->hole.picture, m_Step->hole.at);
  return stencil;
}

void KLGameTeach::SetHandImageAni() {
  // The hand node is shared by all steps, so the last step's endless action must stop before a new
  // one is set.
  m_Hand->stopAllActions();
  m_Hand->setVisible(false);
  const TeachHand& hand = m_Step->hand;
  const bool onBoard = hand.kind == Hand::PointCell || hand.kind == Hand::Drag;
  if (hand.kind == Hand::None || (onBoard && !m_GameLayer)) return;
  if (hand.kind == Hand::Drag) {
    const eng::Vec2 from = cellAt(hand.from) + kFingertip;
    const eng::Vec2 to = cellAt(hand.to) + kFingertip;
    // One round takes about 1.6 seconds: 1.0 moving, 0.1 resting and 0.5 hidden. The jump back to
    // the start happens while the hand is hidden. The callback captures the start by value because
    // it runs long after this method has returned.
    m_Hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFuncN::create([from](eng::Node* n) {
          n->setPosition(from);
          n->setScale(kHandScale);
          n->setVisible(true);
        }),
        eng::MoveTo::create(1.0f, to), eng::DelayTime::create(0.1f), eng::Hide::create(),
        eng::DelayTime::create(0.5f))));
    return;
  }
  // A screen point is used as it stands, without the fingertip offset, so the table's coordinates
  // must already allow for it.
  const eng::Vec2 at = hand.kind == Hand::PointCell ? cellAt(hand.from) + m_Step->cellShift + kFingertip : hand.at;
  m_Hand->setPosition(at);
  m_Hand->setVisible(true);
  m_Hand->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 1)));
}

// Goes through world space because the board and this layer each have their own origin. Callers
// make sure that m_GameLayer is set.
eng::Vec2 KLGameTeach::cellAt(TeachCell cell) const {
  return convertToNodeSpace(m_GameLayer->convertToWorldSpace(m_GameLayer->positionOfItem(cell.row, cell.col)));
}

// Tries again each frame until the board is at rest, which also re-arms the step after some other
// run has disarmed it.
void KLGameTeach::update(float) {
  if (m_Active && m_Step && m_Step->waits == TeachEvent::GuidedSwap && !m_Armed && m_GameLayer &&
      m_GameLayer->isSettled())
    armGuidedSwap();
}

// Takes the guided swap's pieces; when that swap would make no run (an earlier move has
// changed the board), the tutorial ends rather than wait for a move that cannot come.
void KLGameTeach::armGuidedSwap() {
  const TeachCell from = m_Step->hand.from;
  const TeachCell to = m_Step->hand.to;
  KLCrushSprite* a = m_GameLayer->pieceAt(from.row, from.col);
  KLCrushSprite* b = m_GameLayer->pieceAt(to.row, to.col);
  // The null tests come first because the later calls are handed these pieces.
  if (!a || !b || m_GameLayer->isNotTouchMoved(a) || m_GameLayer->isNotTouchMoved(b) ||
      !m_GameLayer->swapMakesRun(a, b)) {
    close(false);
    return;
  }
  // The references keep both pieces alive, so a later pointer comparison cannot match a new piece
  // at a reused address.
  m_SwapFrom = a;
  m_SwapTo = b;
  m_Armed = true;
}

// Must be called while the run's pieces are still on the board, since it looks them up by cell.
// For a drag from (2, 2) to (2, 1), the piece armed at (2, 2) must now stand at (2, 1) and the
// other at (2, 2). Any other run just disarms the step.
void KLGameTeach::onGuidedRun() {
  if (!m_Armed) return;
  const TeachCell from = m_Step->hand.from;
  const TeachCell to = m_Step->hand.to;
  const bool guided = m_GameLayer->pieceAt(to.row, to.col) == m_SwapFrom.get() &&
                      m_GameLayer->pieceAt(from.row, from.col) == m_SwapTo.get();
  m_Armed = false;
  if (guided) advance();
}

void KLGameTeach::GotoNextGameTeachBtn(TeachEvent event) {
  KLGameTeach* teach = Instance;
  if (!teach || !teach->m_Active || !teach->m_Step || teach->m_Step->waits != event) return;
  // A reported run is not enough for a guided swap; the pieces' places are checked first.
  if (event == TeachEvent::GuidedSwap)
    teach->onGuidedRun();
  else
    teach->advance();
}

// x carries the row and y the column. No running tutorial and a step without an allowed cell give
// the same (-1, -1), so a caller must tell them apart by other means.
eng::Vec2 KLGameTeach::GetCanMovePos() {
  const KLGameTeach* teach = Instance;
  if (!teach || !teach->m_Active || !teach->m_Step || !teach->m_Step->allowed.valid()) return {-1, -1};
  return eng::Vec2(teach->m_Step->allowed.row, teach->m_Step->allowed.col);
}

bool KLGameTeach::isWaitingForItem(const std::string& item) {
  const KLGameTeach* teach = Instance;
  // The item is tested for null before the comparison, which a std::string cannot make with a null
  // pointer. The names are compared by content.
  return teach && teach->m_Active && teach->m_Step && teach->m_Step->waits == TeachEvent::ItemButton &&
         teach->m_Step->item && item == teach->m_Step->item;
}

void KLGameTeach::ClickNextBtn(eng::Ref*, int event) {
  if (event == static_cast<int>(eng::ui::TouchEventType::ENDED)) GotoNextGameTeachBtn(TeachEvent::NextButton);
}

// Does its own check of the step because it calls close directly, with sound, instead of going
// through advance.
void KLGameTeach::ClickCloseBtn(eng::Ref*, int event) {
  if (event == static_cast<int>(eng::ui::TouchEventType::ENDED) && m_Active && m_Step &&
      m_Step->waits == TeachEvent::CloseButton)
    close(true);
}

// In stage 2, which has two steps, the third lookup gives null and ends the tutorial. The sound
// has been played by then, so close is called silent.
void KLGameTeach::advance() {
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  m_Step = teachStep(m_Kind, KLBaseDataCenter::StageNum, ++m_StepNum);
  if (m_Step)
    CreatClipintNode();
  else
    close(false);
}

void KLGameTeach::finish() {
  if (m_Active) close(false);
}

void KLGameTeach::close(bool withSound) {
  KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance;
  if (withSound) KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  unscheduleUpdate();
  removeAllChildren();
  // These pointed at children that have just been removed and must not be used again.
  m_TextBox = nullptr;
  m_Text = nullptr;
  m_NextBtn = m_CloseBtn = nullptr;
  m_Hand = nullptr;
  m_SwapFrom.reset();
  m_SwapTo.reset();
  m_Armed = false;
  m_Step = nullptr;
  m_Active = false;
  KLGameScenePanelManger::isCurLevelGameTeach = false;
  switch (m_Kind) {
    case GameTeachLevel:
      // Stage 5's countdown starts here however its tutorial ended, so an early finish or a
      // missing step starts it too.
      if (KLBaseDataCenter::StageNum == 5 && controller) controller->StartGameCountDown();
      KLBaseDataCenter::setLevelIsTeach(KLBaseDataCenter::StageNum);
      break;
    case GameTeachXinShouTask: KLBaseDataCenter::setXinShouTaskGameTeach(); break;
    default: KLBaseDataCenter::SetIsGameTeach(m_Kind); break;
  }
  if (m_GameLayer) m_GameLayer->setIsGameTeach(false);
  // Dropped after the board has been told, so another tutorial with a board needs SetGameLayer
  // again.
  m_GameLayer = nullptr;
  // A stage won meanwhile keeps its HUD still until its end panel opens.
  kldata::CanClickBtn = !controller || !controller->isStageWon();
  if (controller) controller->SetUseDaoJu();
}
