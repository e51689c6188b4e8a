/*
 * Shows how long stamina needs to refill and lets the player fill it with potions or diamonds.
 * SetTextValue is the central refresh: it starts or stops the countdown and redraws the caption
 * and buttons. The countdown runs on m_Regen, which is read when counting starts and moved on by
 * the tick. A drink or a refill stores its result first, then drops the tick and calls
 * SetTextValue, so a new countdown starts from the changed stamina.
 */
#include "game/panels/kl_neng_liang_bu_chong.h"

#include <algorithm>
#include <string>

#include "engine/core/actions.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/data/save_store.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

using eng::ui::seekNodeByName;

namespace {

constexpr const char* kLayout = "GameCsd/MainUI_Nengliangbuchong.csb";
constexpr float kClearDelay = 0.03f;
constexpr const char* kTick = "SetNengLiangFullTimeContown";

constexpr int kCountingText = 1;  // "能量回满剩余时间:"
constexpr int kFullText = 2;      // "当前能量已满"
constexpr int kBuyText = 3;       // "购买"
constexpr int kFullNotice = 4;    // "体力已满！"

// The two potion buttons: the button, its caption and the count label. An owned potion's
// caption shows the points it gives.
struct PotionButton {
  const char* item;
  const char* button;
  const char* caption;
  const char* count;
};
constexpr PotionButton kPotionButtons[] = {
    {"Mid_EnergyPotion", "Btn_BuyMidEnergyPotion", "Text_promet1", "EnergyPotionNum"},
    {"EnergyCrucible", "Btn_BuyEnergyCrucible", "Text_promet2", "EnergyCrucibleNum"},
};

// Reads into a temporary, so the static callers need no open panel and m_Regen, which drives the
// countdown, stays as it is.
kldata::StaminaRegen readRegen() {
  kldata::StaminaRegen regen;
  regen.read();
  return regen;
}

// Pads a single digit with a zero: 7 becomes "07", 12 stays "12".
std::string twoDigits(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

}  // namespace

KLNengLiangBuChong* KLNengLiangBuChong::create() { return eng::createWithInit<KLNengLiangBuChong>(); }

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::NengLiangBuChong,
                        klpanels::hosting<KLNengLiangBuChong, &KLNengLiangBuChong::OpenNengLiangBuChongPanel>());

int KLNengLiangBuChong::gettNengLiangFullTime() { return readRegen().toFull(); }

int KLNengLiangBuChong::upToDateStamina() { return readRegen().stamina(); }

eng::Node* KLNengLiangBuChong::OpenNengLiangBuChongPanel() {
  // SetTextValue starts a countdown only when no tick is scheduled, so one left from an earlier
  // opening has to go first.
  unschedule(kTick);
  m_Countdown = -1;
  eng::Node* panel = openLayout(kLayout);
  // When the layout fails to load both pointers become null, and the drawing methods that test
  // them skip their work.
  m_NeedTime = panel ? seekNodeByName<eng::ui::TextBMFont>(panel, "Text_NeedTime") : nullptr;
  m_CostMoneyBtn = panel ? seekNodeByName(panel, "Btn_IsCostMoney") : nullptr;
  if (!panel) return nullptr;
  SetTextValue();
  klpanels::styleText(m_CostMoneyBtn, "Text_112");
  klpanels::styleText(m_CostMoneyBtn, "Text_113");
  for (const PotionButton& potion : kPotionButtons) klpanels::styleText(panel, potion.caption);
  return panel;
}

void KLNengLiangBuChong::CloseNengLiangBuChongPanel() {
  unschedule(kTick);
  m_Countdown = -1;
  if (!isShown()) return;
  // These nodes belong to the layout being closed, so the pointers must not outlive it.
  m_NeedTime = nullptr;
  m_CostMoneyBtn = nullptr;
  closeLayout(kClearDelay);
}

void KLNengLiangBuChong::SetTextValue() {
  if (!isShown()) return;
  eng::Node* panel = getLayout();
  auto* caption = seekNodeByName<eng::ui::Text>(panel, "Text_CurTiLiIsFull");
  const bool full = readRegen().isFull();
  if (full) {
    unschedule(kTick);
    m_Countdown = -1;
  } else if (!isScheduled(kTick)) {
    // A running countdown is left alone, so a plain refresh does not restart it. Code that has
    // changed the stamina must unschedule the tick before calling SetTextValue, or the old count
    // goes on.
    startCountdown();
  }
  // While it counts the caption keeps saying what the numbers are.
  if (caption) {
    caption->setString(KLStringManger::getString(full ? kFullText : kCountingText));
    caption->setPosition(0, full ? 125 : 150);
  }
  if (m_NeedTime) m_NeedTime->setVisible(!full);
  SetIsCostMoneyFullBtn();
  SetBuyDaoJuData();
}

void KLNengLiangBuChong::startCountdown() {
  m_Regen.read();
  m_Countdown = m_Regen.toFull();
  // A negative time means a full bar: no tick is scheduled, and m_Countdown stays negative for the
  // caller to see.
  if (m_Countdown < 0) return;
  schedule([this](float dt) { SetNengLiangFullTimeContown(dt); }, 1.0f, kTick);
  showCountdown();
}

void KLNengLiangBuChong::SetNengLiangFullTimeContown(float) {
  // When tick() returns false the count cannot go on from the state read earlier, so the tick is
  // dropped and the state read again. If that finds a full bar the whole panel is refreshed;
  // otherwise startCountdown has already drawn the new time.
  if (!m_Regen.tick()) {
    unschedule(kTick);
    startCountdown();
    if (m_Countdown < 0) SetTextValue();
    return;
  }
  m_Countdown = m_Regen.toFull();
  showCountdown();
}

void KLNengLiangBuChong::showCountdown() {
  if (!m_NeedTime || m_Countdown < 0) return;
  // Minutes are not split into hours: 125 seconds reads "02:05" and 6000 reads "100:00".
  m_NeedTime->setString(twoDigits(m_Countdown / 60) + ":" + twoDigits(m_Countdown % 60));
}

void KLNengLiangBuChong::SetIsCostMoneyFullBtn() {
  if (!m_CostMoneyBtn) return;
  const bool full = KLBaseDataCenter::getLifeCurValue() >= kStaminaCap;
  // The price parts and Text_113 exclude each other: the first show below the cap, the second at
  // it.
  for (const char* name : {"zuanshi", "Text_112", "NeedMoney"}) klpanels::setShown(m_CostMoneyBtn, name, !full);
  klpanels::setShown(m_CostMoneyBtn, "Text_113", full);
}

void KLNengLiangBuChong::SetBuyDaoJuData() {
  if (!isShown()) return;
  eng::Node* panel = getLayout();
  for (const PotionButton& potion : kPotionButtons) {
    const int owned = KLBaseDataCenter::getDaoJuNum(potion.item);
    klpanels::setShown(panel, potion.count, owned > 0);
    if (owned > 0) klpanels::setText(panel, potion.count, std::to_string(owned));
    const std::string gain = "+" + std::to_string(KLBaseDataCenter::GetTiLiPoints(potion.item));
    klpanels::setText(seekNodeByName(panel, potion.button), potion.caption,
                      owned > 0 ? gain : KLStringManger::getString(kBuyText));
  }
}

// The checks for an owned potion, its points, a running fly-in and a full bar all stand before the
// potion is taken, so each early return leaves the potion count unchanged.
void KLNengLiangBuChong::ClickReplayTiLiDaoJuBtn(const std::string& name) {
  KLPanelHost* host = KLPanelHost::current();
  if (KLBaseDataCenter::getDaoJuNum(name) <= 0) {
    if (host) host->OpenBuyDaoJuPanel(name);
    return;
  }
  const int points = KLBaseDataCenter::GetTiLiPoints(name);
  // An item that gives no stamina is not used up.
  if (points == 0) return;
  // The last drink's stamina is still flying to the header: this tap is the same one.
  if (host && host->isFlyingIn(kStaminaId)) return;
  // Credits the points due by the clock first, so the gain below is measured against the current
  // stamina.
  const int stamina = upToDateStamina();
  if (stamina >= kStaminaCap) {
    // The notice is a child of the layout, so with the panel closed there is nowhere to show it.
    if (!isShown()) return;
    auto* notice = eng::ui::Text::create(KLStringManger::getString(kFullNotice), "ttf/DFPHaiBaoW12-GB.ttf", 36);
    getLayout()->addChild(notice);
    klpanels::styleNotice(notice);
    KLBaseDataCenter::PlayPrometAni(notice, eng::Vec2(0, 0), 80);
    // Keeps the notice for 1.2 seconds; CallFuncN then hands over the node itself, which is how
    // the callback knows what to remove.
    notice->runAction(eng::Sequence::create(eng::DelayTime::create(1.2f),
                                            eng::CallFuncN::create([this](eng::Node* n) { CallBackRemoveNode(n); })));
    return;
  }
  // Cuts the gain at the cap: a 20-point potion drunk 5 points below it gives 5. The same number
  // is stored and shown flying in.
  const int gained = std::min(points, kStaminaCap - stamina);
  {
    // The potion taken and the stamina gained belong to one flush, so keep both calls in this
    // block.
    kldata::OneFlush together;
    KLBaseDataCenter::SaveDaoJu(name, 1, false);
    KLBaseDataCenter::setLifeCurValue(gained, true);
  }
  if (host) host->SetGameOverGetIteam(1, {{kStaminaId, gained}});
  // With the tick gone SetTextValue reads a new countdown; with the panel closed it returns at
  // once.
  unschedule(kTick);
  SetTextValue();
}

void KLNengLiangBuChong::CallBackRemoveNode(eng::Node* node) {
  node->stopAllActions();
  node->removeFromParent();
}

void KLNengLiangBuChong::ClickUseMoneyReplayTiLi() {
  // The full bar is tested before the diamonds, so a refill is never charged when there is nothing
  // to fill.
  if (upToDateStamina() >= kStaminaCap) {
    CloseNengLiangBuChongPanel();
    return;
  }
  KLPanelHost* host = KLPanelHost::current();
  if (KLBaseDataCenter::getZuanShiNum() < kFullRefillPrice) {
    if (host) host->OpenBuyDaoNoMoney();
    return;
  }
  {
    kldata::OneFlush together;
    KLBaseDataCenter::setZuanShiNum(kFullRefillPrice, false);
    KLBaseDataCenter::setLifeCurValue(kStaminaCap, true);
    KLBaseDataCenter::CheckIsSaveTiLiCountDownTime(kStaminaCap);
  }
  if (host) host->SetHuoBi();
  unschedule(kTick);
  SetTextValue();
}
