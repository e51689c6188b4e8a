// The item bar: four buttons with their locks and stock, selecting and cancelling an item,
// its use through the board, +5 moves, the purchase panel, and the start items.
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_bmfont.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_open_dao_ju_shuo_ming_panel.h"
#include "game/play/kl_buy_game_prop_panel.h"
#include "game/play/kl_game_end_panel.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_teach.h"
#include "game/play/stage_time_table.h"

using eng::ui::seekNodeByName;

namespace {

constexpr const char* kAddFive = "AddFiveStep";
constexpr const char* kAddThree = "DaoJu_AddThreeStep";
constexpr const char* kHammer = "DaoJu_Hammer";
// CallbackAddStep1 adds this constant, not the n given to AddGameStep, so the "+5" label and the
// real gain agree only while callers pass this same value.
constexpr int kAddedMoves = 5;
constexpr int kStartMoves = 3;

// The bar's buttons, left to right, with the animation of a selected one.
struct BarItem {
  const char* item;
  const char* animation;
};
// Each item string serves three times: as the name of the button in the HUD, as the key of the
// stock, and as the name of the selection node added in createItemPanel. A renamed button in the
// layout therefore drops out of the bar.
constexpr BarItem kBar[] = {
    {"DaoJu_Hammer", "GameCsd/Donghua_daoju_dangaojiaxunzhuan.csb"},
    {"CrossBomb", "GameCsd/Donghua_daoju_zadanxunzhuan.csb"},
    {"Lollipop", "GameCsd/Donghua_daoju_mofabangxunzhuan.csb"},
    {"AddFiveStep", "GameCsd/Donghua_daoju_jiawubuxunzhuan.csb"},
};

// Null for an item that is not on the bar, such as DaoJu_AddThreeStep; itemButtenClick then
// selects without an animation.
const char* animationOf(const std::string& item) {
  for (const BarItem& entry : kBar)
    if (item == entry.item) return entry.animation;
  return nullptr;
}

eng::Node* barButton(const std::string& item) {
  return KLGameScenePanelManger::MainNode ? KLGameScenePanelManger::MainNode->getChildByName(item) : nullptr;
}

// The buttons share the label name "DaoJuNum", so the search starts at the item's own button and
// not at the HUD.
eng::ui::TextBMFont* stockLabel(const std::string& item) {
  eng::Node* button = barButton(item);
  return button ? seekNodeByName<eng::ui::TextBMFont>(button, "DaoJuNum") : nullptr;
}

}  // namespace

// --- the bar ---------------------------------------------------------------------------------

void KLGameScenePanelManger::createItemPanel() {
  for (const BarItem& entry : kBar) {
    eng::Node* button = barButton(entry.item);
    if (!button) continue;
    if (eng::Node* selected = eng::ui::LayoutLoader::createNode(entry.animation)) {
      selected->setPosition(0, 11);
      selected->setScale(0.8f);
      button->addChild(selected, -1, entry.item);
    }
    showItemStock(entry.item);
    const int unlock = KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(entry.item)).unlockStage;
    const bool isAddFive = std::string(entry.item) == kAddFive;
    // With an unlockStage of 8, stage 7 keeps the item locked and stage 8 opens it. The +5 item is
    // also locked on timed stages, which run on the clock and ignore the move count.
    const bool locked = m_Stage < unlock || (isAddFive && isTimedStage(m_Stage));
    auto* choose = button->getChildByName<eng::ui::Widget*>("Btn_ChooseDaoJu");
    auto* buy = button->getChildByName<eng::ui::Widget*>("ItemButtonAdd");
    if (locked) {
      if (choose) choose->setEnabled(false);
      if (buy) buy->setEnabled(false);
    } else if (eng::Node* lock = button->getChildByName("EnbleImage")) {
      lock->setVisible(false);
    }
    // +5 moves is bought through its own button when the stock is empty.
    if (isAddFive && buy) buy->setEnabled(false);
  }
}

// Reads the stored number, so call it after SaveDaoJu, never before. Without a HUD or a label it
// does nothing.
void KLGameScenePanelManger::showItemStock(const std::string& item) {
  if (eng::ui::TextBMFont* label = stockLabel(item)) label->setString(std::to_string(KLBaseDataCenter::getDaoJuNum(item)));
}

// A tap selects the item (or opens its purchase with an empty stock); with an item selected,
// any tap only cancels it. A won stage takes no more items.
void KLGameScenePanelManger::itemButtenClick(const std::string& item) {
  if (m_Won || m_Left) return;
  if (!m_UseItemName.empty()) {
    cancelItem();
    return;
  }
  eng::Node* button = barButton(item);
  if (!button) return;
  if (KLBaseDataCenter::getDaoJuNum(item) < 1) {
    OpenKLBuyGamePropPanel(item);
    return;
  }
  // Set before useItem, because doItemUseAction takes the item from here and treats an empty name
  // as nothing to spend.
  m_UseItemName = item;
  if (const char* animation = animationOf(item)) {
    m_ItemAction = eng::ui::LayoutLoader::createTimeline(animation);
    if (m_ItemAction) {
      button->runAction(m_ItemAction);
      m_ItemAction->gotoFrameAndPlay(0, true);
    }
  }
  m_ItemParticle = eng::ParticleSystemQuad::create("stars.plist");
  m_ItemParticle->setBlendAdditive(false);
  m_ItemParticle->setDuration(-1);
  button->addChild(m_ItemParticle, -2);
  // Must come last: for +5 moves the whole use finishes inside this call, and cancelItem there
  // removes the animation and particles created above. Built afterwards, they would stay on the
  // button with nothing selected.
  useItem(item);
}

// The selection's look goes and the board forgets the item.
void KLGameScenePanelManger::cancelItem() {
  // An empty name means no selection, so the win, the end of the clock and other callers may
  // cancel without checking first.
  if (m_UseItemName.empty()) return;
  if (m_ItemAction) {
    // Rewinding comes before stopAction, while the timeline still drives the button; otherwise the
    // button would keep the pose of whatever frame it had reached.
    m_ItemAction->gotoFrameAndPause(0);
    if (eng::Node* button = barButton(m_UseItemName)) button->stopAction(m_ItemAction);
    m_ItemAction = nullptr;
  }
  if (m_ItemParticle) {
    m_ItemParticle->removeFromParent();
    m_ItemParticle = nullptr;
  }
  // Cleared only now, since barButton above still needs the name to find the button.
  m_UseItemName.clear();
  if (m_GameLayer) m_GameLayer->setUesItemType("");
}

// +5 moves takes effect and is spent at once. Bar items that act on pieces only arm the board
// here; their stock stays untouched until the board reports back through doItemUseAction, so
// cancelling costs nothing.
void KLGameScenePanelManger::useItem(const std::string& item) {
  if (item == kAddFive) {
    AddGameStep(kAddedMoves, true);
    doItemUseAction();
  } else if (item != kAddThree) {
    m_GameLayer->setUesItemType(item);
  }
}

// The board has applied the selected item (or +5 moves was taken): one is used up.
void KLGameScenePanelManger::doItemUseAction() {
  if (m_UseItemName.empty()) return;
  // A copy, because cancelItem empties m_UseItemName and the stock is saved under this name
  // afterwards.
  const std::string item = m_UseItemName;
  cancelItem();
  // The last argument gives the direction: false takes from the stock, true adds to it.
  KLBaseDataCenter::SaveDaoJu(item, 1, false);
  showItemStock(item);
  if (isCurLevelGameTeach) KLGameTeach::GotoNextGameTeachBtn(TeachEvent::ItemApplied);
}

void KLGameScenePanelManger::addItemButtenClick(const std::string& item, int count) {
  KLBaseDataCenter::SaveDaoJu(item, count, true);
  showItemStock(item);
}

void KLGameScenePanelManger::OpenKLBuyGamePropPanel(const std::string& item) {
  // Each opening starts as a plain purchase, so an earlier play-on request that was given up
  // cannot restart the stage. PlayOnWithFiveMoves sets the flag again after this call.
  m_PlayOnWhenBought = false;
  if (m_Won || m_Left) return;
  eng::Node* panel = KLBuyGamePropPanel::Instance->OpenBuyGamePropPanel(item);
  // Without a panel the clock must keep running, as nothing would be closed later to resume it.
  if (!panel) return;
  KLBaseDataCenter::SetOpenPanelAct(panel);
  stopClock();
}

void KLGameScenePanelManger::OpenDaoJuShuoMingPanel(bool fromLevelStart) {
  if (m_Left) return;
  if (KLOpenDaoJuShuoMingPanel* descriptions = KLOpenDaoJuShuoMingPanel::Instance)
    KLBaseDataCenter::SetOpenPanelAct(descriptions->OpenDaoJuShuoMingPanel(fromLevelStart));
}

// --- +5 moves ----------------------------------------------------------------------------------

// "+5" flies from the bar to the moves label, which then counts five more. Added after a
// loss, the moves call off the pending fail panel and the stage plays on.
void KLGameScenePanelManger::AddGameStep(int n, bool) {
  if (m_Won || m_Left) return;
  // A loss schedules the fail panel one second ahead, and the label's flight takes 0.4 + 0.3 = 0.7
  // s. Left scheduled, the panel could open over a stage that goes on. The next line covers a
  // panel that is already open.
  unschedule("WaitOpenFailPanel");
  if (KLGameEndPanel* panel = KLGameEndPanel::Instance) panel->CloseGameEndPanel();
  auto* label = eng::ui::TextBMFont::create("+" + std::to_string(n), "ttf/shuzi_0.fnt");
  const eng::Vec2 from(69, -390);
  label->setPosition(from);
  MainNode->addChild(label, 5);
  // The middle point has x = (69 - 183) * 0.5 = -57, which bends the path on its way to the moves
  // label. The coordinates are in MainNode's space.
  const eng::BezierConfig path{from, eng::Vec2((from.x - 183) * 0.5f, -240), eng::Vec2(-206, 269)};
  label->runAction(eng::Sequence::create(eng::BezierTo::create(0.4f, path), eng::ScaleTo::create(0.3f, 0.5f),
                                         eng::CallFunc::create([this] { CallbackAddStep1(); }),
                                         eng::RemoveSelf::create()));
}

void KLGameScenePanelManger::PlayOnWithFiveMoves() {
  // Only a lost stage played by moves can go on: it is decided but not won.
  if (m_Won || m_Left || !m_StageDecided || isTimedStage(m_Stage)) return;
  if (KLBaseDataCenter::getDaoJuNum(kAddFive) < 1) {
    OpenKLBuyGamePropPanel(kAddFive);
    // Set after the call, because OpenKLBuyGamePropPanel clears the flag on entry.
    m_PlayOnWhenBought = true;
    return;
  }
  // Spent directly, not through doItemUseAction, which needs a selected item and here there is
  // none.
  KLBaseDataCenter::SaveDaoJu(kAddFive, 1, false);
  showItemStock(kAddFive);
  AddGameStep(kAddedMoves, true);
}

void KLGameScenePanelManger::onPropBought(const std::string& item) {
  showItemStock(item);
  if (!m_PlayOnWhenBought || item != kAddFive) return;
  // Cleared before playing on: if the stock is still empty, PlayOnWithFiveMoves opens the purchase
  // again and sets the flag anew, and clearing it afterwards would lose that.
  m_PlayOnWhenBought = false;
  PlayOnWithFiveMoves();
}

void KLGameScenePanelManger::CallbackAddStep1() {
  // The board gets the moves before the label is refreshed below, which reads the count back from
  // it.
  m_GameLayer->addMoveCount(kAddedMoves);
  // A stage won meanwhile keeps its decision; the moves only feed its bonus time.
  if (!m_Won) {
    // SetGameReduceGameStep returns at once while m_WatchEnd is false, as a loss leaves it. Both
    // flags are reopened so that the label updates and a later loss is noticed again.
    m_WatchEnd = true;
    m_StageDecided = false;
  }
  SetGameReduceGameStep();
}

// --- start items ---------------------------------------------------------------------------------

void KLGameScenePanelManger::SetIsUseIteam(bool addThreeStep, bool hammer, bool sameColour) {
  // lookUpHud resets these three flags, so the choice has to be made after it. They wait here for
  // applyStartItems.
  m_UseAddThreeStep = addThreeStep;
  m_UseHammer = hammer;
  m_UseSameColour = sameColour;
  // The hammer joins the stock right away; its later flight only makes the number pop.
  if (hammer) addItemButtenClick(kHammer, 1);
}

// The start items go onto a settled board: after a tutorial the last moves may still fall.
void KLGameScenePanelManger::SetUseDaoJu() {
  // A board that is not ready yet gets the items at once; one that is ready but still moving is
  // polled until it settles.
  if (!m_GameLayer->isBoardReady() || m_GameLayer->isSettled()) {
    applyStartItems();
    return;
  }
  schedule(
      [this](float) {
        if (!m_GameLayer->isSettled()) return;
        // Unscheduled before applying, so the items are given once and not on every further tick.
        unschedule("SetUseDaoJu");
        applyStartItems();
      },
      "SetUseDaoJu");
}

void KLGameScenePanelManger::applyStartItems() {
  if (m_UseAddThreeStep)
    flyStartItem("DaoJu_AddThreeStep.png", 40, 100, eng::Vec2(53.17f, 773.92f), [this] {
      // The moves count on arrival, 1.0 + 0.1 + 0.1 + 0.5 = 1.7 s after the start, not when the
      // picture appears.
      m_GameLayer->addMoveCount(kStartMoves);
      SetGameReduceGameStep();
    });
  if (m_UseHammer)
    flyStartItem("DaoJu_Hammer.png", -40, -100, eng::Vec2(45, 37), [] {
      KLBaseDataCenter::SetNodeShrinkAni(stockLabel(kHammer));
    });
  // The board is told in both cases: after 1.5 s when the item was chosen, immediately with false
  // when it was not.
  if (m_UseSameColour)
    scheduleOnce([](float) { m_GameLayer->useHolyLightItem(true); }, 1.5f, "useHolyLightItem");
  else
    m_GameLayer->useHolyLightItem(false);
}

// dy shifts the start from the screen's centre and controlDy bends the curve. The callers use
// opposite signs, so two items flying together start 80 apart and curve away from each other. The
// target is in the controller's own space, not MainNode's, because the sprite is added to the
// controller.
void KLGameScenePanelManger::flyStartItem(const char* picture, float dy, float controlDy, eng::Vec2 to,
                                          std::function<void()> arrived) {
  const eng::Size size = eng::Director::getInstance()->getVisibleSize();
  const eng::Vec2 at(size.width / 2, size.height / 2 + dy);
  eng::Sprite* item = eng::Sprite::createWithSpriteFrameName(picture);
  item->setPosition(at);
  item->setScale(0.6f);
  addChild(item, 12);
  const eng::BezierConfig path{at + eng::Vec2(-100, 0), at + eng::Vec2(0, controlDy), to};
  item->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::ScaleTo::create(0.1f, 0.7f),
                                        eng::ScaleTo::create(0.1f, 0.6f), eng::BezierTo::create(0.5f, path),
                                        eng::CallFunc::create(std::move(arrived)), eng::ScaleTo::create(0.3f, 0.1f),
                                        eng::RemoveSelf::create()));
}
