/*
 * Prepares the start of a stage: it draws the removal targets, keeps which start items are chosen,
 * and checks stamina and gold before handing over to the panel host. Choosing an item only flips
 * its flag in m_Selected; the price is summed from the catalogue whenever it is needed, so there
 * is no stored total to keep in step. StartGame checks the gold again, and payChoices is what
 * takes it. The static StartGame and CloseGuanKa act on the current Instance and the current host.
 */
#include "game/panels/kl_open_guan_ka_panel.h"

#include <string>

#include "engine/core/actions.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/widget.h"
#include "game/board/stage_tables.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/panels/kl_neng_liang_bu_chong.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/kl_stage_targets.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

using eng::ui::seekNodeByName;

const char* const KLOpenGuanKaPanel::kSlotItems[kSlotCount] = {"DaoJu_AddThreeStep", "UI_DaoJu_tongsexiao",
                                                               "DaoJu_Hammer"};

namespace {

constexpr const char* kLayout = "GameCsd/MainUI_Guanka.csb";
constexpr float kClearDelay = 0.03f;
// Also the length of m_TargetKinds in the header; raising it here alone would let SetRemoveTarget
// write past that array.
constexpr int kMaxTargets = 5;
constexpr int kUseText = 5;  // "使用"
const eng::Vec2 kSlotTextAt(104, 50);
constexpr float kTargetScale = 0.8f;
constexpr float kTargetCountScale = 0.5f;
constexpr float kTargetCountY = 4;
constexpr const char* kDigitFont = "ttf/shuzi_0.fnt";

// The target pictures' row: the first x and the step, by the number of targets.
struct TargetRow {
  float x0, step;
};
// Indexed by the number of targets minus one. Three targets start at -95 with a step of 95 and so
// stand at -95, 0 and 95.
constexpr TargetRow kTargetRows[kMaxTargets] = {{0, 0}, {-55, 110}, {-95, 95}, {-137.5f, 95}, {-120, 60}};

// Goes from the slot's item name to its catalogue id and on to the record. The slot is not checked
// here, so callers must pass 0 to 2.
DaoJuBaseData slotRecord(int slot) {
  return KLBaseDataCenter::GetDaoJuBaseData(KLBaseDataCenter::GetDaoJuNumberID(KLOpenGuanKaPanel::kSlotItems[slot]));
}

// Node names count from 1 while slots count from 0: "DaoJu" with slot 0 gives "DaoJu1".
std::string numbered(const char* name, int slot) { return name + std::to_string(slot + 1); }

}  // namespace

KLOpenGuanKaPanel* KLOpenGuanKaPanel::create() { return eng::createWithInit<KLOpenGuanKaPanel>(); }

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::GuanKa, {[]() -> eng::Node* { return KLOpenGuanKaPanel::create(); },
                                           [](const MapPanelRequest& request) {
                                             KLOpenGuanKaPanel* panel = KLOpenGuanKaPanel::getInstance();
                                             return panel ? panel->OpenGuanKaPanel(request.stage) : nullptr;
                                           }});

eng::Node* KLOpenGuanKaPanel::OpenGuanKaPanel(int stage) {
  // The stage to play is shared through this static value, and it is set even when the layout then
  // fails to load.
  KLBaseDataCenter::StageNum = stage;
  m_Stage = stage;
  // Clears earlier choices before the slots are drawn, since both their look and the start cost
  // depend on them.
  m_Selected = {};
  eng::Node* panel = openLayout(kLayout);
  m_GoldWarning = panel ? seekNodeByName<eng::ui::Text>(panel, "jinbibuzu") : nullptr;
  if (!panel) return nullptr;
  KLBaseDataCenter::SetBtnAct(seekNodeByName(panel, "Btn_StartGame"), 1.0f);
  if (m_GoldWarning) m_GoldWarning->setVisible(false);
  klpanels::setText(panel, "GuanKaNum", std::to_string(stage));
  SetRemoveTarget(stage);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    eng::Node* box = seekNodeByName(panel, numbered("DaoJu", slot));
    klpanels::setPicture(box, "daoju", std::string(kSlotItems[slot]) + ".png");
    SetSelDaoJuBtnData(slot);
    klpanels::styleText(panel, numbered("BuyDaoMoney", slot));
  }
  klpanels::styleText(panel, "Text_17");
  klpanels::styleText(panel, "Text_17_Copy");
  return panel;
}

void KLOpenGuanKaPanel::CloseGuanKaPanel() {
  if (!isShown()) return;
  // From here on choicesPrice() is 0, so a start has to call payChoices before the panel is
  // closed.
  m_Selected = {};
  m_GoldWarning = nullptr;
  closeLayout(kClearDelay);
}

void KLOpenGuanKaPanel::SetRemoveTarget(int stage) {
  const int* row = stageRow(stage);
  m_TargetCount = 0;
  // Collects the indexes of the non-zero target fields in table order and stops at five. A null
  // row leaves the count at 0, and nothing is drawn.
  for (int i = 0; row && i < kTargetCount && m_TargetCount < kMaxTargets; ++i)
    if (row[FirstTargetField + i] != 0) m_TargetKinds[m_TargetCount++] = i;
  eng::Node* background = seekNodeByName(getLayout(), "TargetBackGround");
  eng::Node* place = background ? background->getChildByName("Node_RemeveTarget") : nullptr;
  // Leaving at a count of 0 also keeps the table lookup below from using index -1.
  if (!place || m_TargetCount == 0) return;
  const TargetRow& at = kTargetRows[m_TargetCount - 1];
  for (int k = 0; k < m_TargetCount; ++k) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(targetFrame(m_TargetKinds[k], TargetPicture::Whole));
    picture->setPosition(at.x0 + k * at.step, 0);
    picture->setScale(kTargetScale);
    place->addChild(picture);
    // The count to remove, on the foot of its picture.
    auto* count = eng::ui::TextBMFont::create(std::to_string(row[FirstTargetField + m_TargetKinds[k]]), kDigitFont);
    count->setPosition(picture->getContentSize().width / 2, kTargetCountY);
    // The count is a child of the picture and takes on its scale, so it is divided out: 0.5 / 0.8
    // = 0.625 here, which ends up as 0.5 in the row.
    count->setScale(kTargetCountScale / kTargetScale);
    count->setName("TargetNum");
    picture->addChild(count, 1);
  }
}

// Goes by the stage the panel was opened for: an item with unlockStage 10 is locked on stage 9 and
// open on stage 10.
bool KLOpenGuanKaPanel::isUnlocked(int slot) const { return m_Stage >= slotRecord(slot).unlockStage; }

// A chosen slot reads "使用" with the check mark; what the start takes is on the start button.
void KLOpenGuanKaPanel::SetSelDaoJuBtnData(int slot) {
  eng::Node* layout = getLayout();
  eng::Node* box = seekNodeByName(layout, numbered("DaoJu", slot));
  eng::Node* button = seekNodeByName(layout, numbered("Btn_SelDaoJu", slot));
  if (!box || !button) return;
  const DaoJuBaseData record = slotRecord(slot);
  eng::Node* picture = seekNodeByName(box, "daoju");
  if (picture) {
    // This method runs again after each accepted tap, so the picture's running action is ended and
    // its scale reset before SetImageAct starts anew below.
    picture->stopAllActions();
    picture->setScale(0.6f);
  }
  auto* price = seekNodeByName<eng::ui::Text>(button, numbered("BuyDaoMoney", slot));
  if (price) price->setPosition(kSlotTextAt);
  const bool unlocked = isUnlocked(slot);
  klpanels::setShown(box, "jinzhi", !unlocked);
  klpanels::setShown(box, "gou", unlocked && m_Selected[slot]);
  klpanels::setShown(button, numbered("JinBiImage", slot), unlocked && !m_Selected[slot]);
  // Stands before the return for locked slots, so the cost line is refreshed whichever slot is
  // drawn.
  showStartCost();
  if (!unlocked) {
    if (price) price->setString(KLStringManger::GuanKaJieSuo(record.unlockStage));
    return;
  }
  // The value falls from slot to slot, 0.8, 0.5 and 0.2, so the three pictures do not share one.
  KLBaseDataCenter::SetImageAct(picture, 0.8f - 0.3f * slot);
  if (price) price->setString(m_Selected[slot] ? KLStringManger::getString(kUseText) : std::to_string(record.goldPrice));
}

// The start takes its stamina and the gold of the chosen items.
void KLOpenGuanKaPanel::showStartCost() {
  auto* line = seekNodeByName<eng::ui::Text>(getLayout(), "Text_17_Copy");
  if (!line) return;
  std::string cost = "消耗" + std::to_string(kStageStaminaCost) + "点体力";
  // Gold is mentioned only when the chosen items cost some; otherwise the line ends with the
  // stamina.
  if (const int gold = choicesPrice()) cost += "和" + std::to_string(gold) + "金币";
  line->setString(cost);
}

void KLOpenGuanKaPanel::BuyOrSelDaoJu(int slot) {
  if (slot < 0 || slot >= kSlotCount || !isShown() || !isUnlocked(slot)) return;
  // Only choosing needs gold; letting an item go is not checked. With 100 gold, 60 already chosen
  // and a new item at 50, the sum of 110 is too much and the warning shows.
  if (!m_Selected[slot] && KLBaseDataCenter::getJinBiNum() < choicesPrice() + slotRecord(slot).goldPrice) {
    warnGold();
    return;
  }
  m_Selected[slot] = !m_Selected[slot];
  SetSelDaoJuBtnData(slot);
}

void KLOpenGuanKaPanel::warnGold() {
  klpanels::styleNotice(m_GoldWarning);
  KLBaseDataCenter::PlayPrometAni(m_GoldWarning, eng::Vec2(0, 0), 50);
}

// The argument says what the touches become, whatever the method's name suggests: true turns them
// on, false off.
void KLOpenGuanKaPanel::SetAllBtnNotClick(bool enabled) {
  if (!getLayout()) return;
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (auto* button = seekNodeByName<eng::ui::Widget>(getLayout(), numbered("Btn_SelDaoJu", slot)))
      button->setTouchEnabled(enabled);
  for (const char* name : {"Btn_CloseGuanKa", "Btn_StartGame"})
    if (auto* button = seekNodeByName<eng::ui::Widget>(getLayout(), name)) button->setTouchEnabled(enabled);
}

int KLOpenGuanKaPanel::choicesPrice() const {
  int gold = 0;
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (m_Selected[slot]) gold += slotRecord(slot).goldPrice;
  return gold;
}

void KLOpenGuanKaPanel::payChoices() const {
  // The gold is not checked again here, so the caller must have made sure that it covers the
  // price. At a price of 0 nothing is called.
  if (const int gold = choicesPrice()) KLBaseDataCenter::setJinBiNum(gold, false);
}

void KLOpenGuanKaPanel::StartGame() {
  KLOpenGuanKaPanel* panel = Instance;
  KLPanelHost* host = KLPanelHost::current();
  if (!panel || !panel->isShown() || !host) return;
  // Comes before both checks, so that they count with the win's rewards already stored.
  host->storeShownWin();
  // Stamina is tested before gold, so when both are short only the refill panel opens.
  if (KLNengLiangBuChong::upToDateStamina() < kStageStaminaCost) {
    host->OpenNengLiangBuChongPanel();
    return;
  }
  // Chosen while the gold covered them; spent meanwhile, the start waits for a new choice.
  if (KLBaseDataCenter::getJinBiNum() < panel->choicesPrice()) {
    panel->warnGold();
    return;
  }
  // Up to here neither stamina nor gold has been taken for this start; paying is part of the
  // host's work.
  host->startStage();
}

void KLOpenGuanKaPanel::CloseGuanKa() {
  KLOpenGuanKaPanel* panel = Instance;
  if (!panel) return;
  // Does nothing when the layout is already closed, but the host is still told to leave the level
  // start.
  panel->CloseGuanKaPanel();
  if (KLPanelHost* host = KLPanelHost::current()) host->leaveLevelStart();
}
