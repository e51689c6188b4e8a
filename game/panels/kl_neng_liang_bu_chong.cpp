#include "game/panels/kl_neng_liang_bu_chong.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/actions.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/game_clock.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/data/save_store.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"
#include "game/play/kl_game_scene_panel_manger.h"

using eng::ui::seekNodeByName;

namespace {

constexpr const char* kLayout = "GameCsd/MainUI_Nengliangbuchong.csb";
constexpr float kClearDelay = 0.03f;
constexpr const char* kTick = "SetNengLiangFullTimeContown";
constexpr int kStaminaCap = 25;
constexpr int kSecondsPerPoint = 600;

constexpr int kCountingText = 1;  // "能量回满剩余时间:"
constexpr int kFullText = 2;      // "当前能量已满"
constexpr int kBuyText = 3;       // "购买"
constexpr int kFullNotice = 4;    // "体力已满！"

// The two potion buttons: the button, its caption, the count label and what it shows.
struct PotionButton {
  const char* item;
  const char* button;
  const char* caption;
  const char* count;
  const char* gain;
};
constexpr PotionButton kPotionButtons[] = {
    {"Mid_EnergyPotion", "Btn_BuyMidEnergyPotion", "Text_promet1", "EnergyPotionNum", "+5"},
    {"EnergyCrucible", "Btn_BuyEnergyCrucible", "Text_promet2", "EnergyCrucibleNum", "+25"},
};

double clockSeconds() { return kldata::gameNow().utc; }

// Stamina brought up to date with the clock, and the seconds to its next point and to a full
// bar (both -1 when full).
struct Refill {
  int stamina;
  int nextPoint;
  int full;
};
Refill readRefill() {
  const int stored = KLBaseDataCenter::getLifeCurValue();
  if (stored >= kStaminaCap) return {stored, -1, -1};
  const int next = KLBaseDataCenter::GetAddTiLiTime(std::max(stored, 0), -1);
  const int stamina = KLBaseDataCenter::getLifeCurValue();
  if (next < 0 || stamina >= kStaminaCap) return {stamina, -1, -1};
  return {stamina, next, (kStaminaCap - 1 - stamina) * kSecondsPerPoint + next};
}

std::string twoDigits(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

}  // namespace

KLNengLiangBuChong* KLNengLiangBuChong::create() { return eng::createWithInit<KLNengLiangBuChong>(); }

const MapPanelHost kHosted = KLMapScene::hostPanel(
    MapPanel::NengLiangBuChong, klpanels::hosting<KLNengLiangBuChong, &KLNengLiangBuChong::OpenNengLiangBuChongPanel>());

int KLNengLiangBuChong::gettNengLiangFullTime() { return readRefill().full; }

int KLNengLiangBuChong::upToDateStamina() { return readRefill().stamina; }

eng::Node* KLNengLiangBuChong::OpenNengLiangBuChongPanel() {
  unschedule(kTick);
  m_Countdown = -1;
  eng::Node* panel = openLayout(kLayout);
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
  m_NeedTime = nullptr;
  m_CostMoneyBtn = nullptr;
  closeLayout(kClearDelay);
}

void KLNengLiangBuChong::SetTextValue() {
  if (!isShown()) return;
  eng::Node* panel = getLayout();
  auto* caption = seekNodeByName<eng::ui::Text>(panel, "Text_CurTiLiIsFull");
  const Refill refill = readRefill();
  const bool full = refill.full < 0;
  if (full) {
    unschedule(kTick);
    m_Countdown = -1;
  } else if (!isScheduled(kTick)) {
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
  const Refill refill = readRefill();
  m_Countdown = refill.full;
  if (m_Countdown < 0) return;
  const double now = clockSeconds();
  m_FullAt = now + refill.full;
  m_NextPointAt = now + refill.nextPoint;
  schedule([this](float dt) { SetNengLiangFullTimeContown(dt); }, 1.0f, kTick);
  showCountdown();
}

void KLNengLiangBuChong::SetNengLiangFullTimeContown(float) {
  // The store is asked again when a point is due, or when the clock went back; in between
  // the clock alone moves the countdown.
  const double now = clockSeconds();
  const int left = static_cast<int>(std::ceil(m_FullAt - now));
  if (now >= m_NextPointAt || left > m_Countdown) {
    unschedule(kTick);
    startCountdown();
    if (m_Countdown < 0) SetTextValue();
    return;
  }
  m_Countdown = left;
  showCountdown();
}

void KLNengLiangBuChong::showCountdown() {
  if (!m_NeedTime || m_Countdown < 0) return;
  m_NeedTime->setString(twoDigits(m_Countdown / 60) + ":" + twoDigits(m_Countdown % 60));
}

void KLNengLiangBuChong::SetIsCostMoneyFullBtn() {
  if (!m_CostMoneyBtn) return;
  const bool full = KLBaseDataCenter::getLifeCurValue() >= kStaminaCap;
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
    klpanels::setText(seekNodeByName(panel, potion.button), potion.caption,
                      owned > 0 ? potion.gain : KLStringManger::getString(kBuyText));
  }
}

void KLNengLiangBuChong::ClickReplayTiLiDaoJuBtn(const std::string& name) {
  KLMapScene* map = KLMapScene::getInstance();
  KLGameScenePanelManger* game = KLGameScenePanelManger::Instance;
  if (KLBaseDataCenter::getDaoJuNum(name) <= 0) {
    if (map)
      map->OpenBuyDaoJuPanel(name);
    else if (game)
      game->OpenBuyDaoJuPanel(name);
    return;
  }
  const int points = KLBaseDataCenter::GetTiLiPoints(name);
  if (points == 0) return;
  // The last drink's stamina is still flying to the header: this tap is the same one.
  if (map && map->isFlyingIn(kStaminaId)) return;
  const int stamina = upToDateStamina();
  if (stamina >= kStaminaCap) {
    if (!isShown()) return;
    auto* notice = eng::ui::Text::create(KLStringManger::getString(kFullNotice), "ttf/DFPHaiBaoW12-GB.ttf", 36);
    getLayout()->addChild(notice);
    klpanels::styleNotice(notice);
    KLBaseDataCenter::PlayPrometAni(notice, eng::Vec2(0, 0), 80);
    notice->runAction(eng::Sequence::create(eng::DelayTime::create(1.2f),
                                            eng::CallFuncN::create([this](eng::Node* n) { CallBackRemoveNode(n); })));
    return;
  }
  const int gained = std::min(points, kStaminaCap - stamina);
  {
    kldata::OneFlush together;
    KLBaseDataCenter::SaveDaoJu(name, 1, false);
    KLBaseDataCenter::setLifeCurValue(gained, true);
  }
  if (map) map->SetGameOverGetIteam(1, {{kStaminaId, gained}});
  unschedule(kTick);
  SetTextValue();
}

void KLNengLiangBuChong::CallBackRemoveNode(eng::Node* node) {
  node->stopAllActions();
  node->removeFromParent();
}

void KLNengLiangBuChong::ClickUseMoneyReplayTiLi() {
  if (upToDateStamina() >= kStaminaCap) {
    CloseNengLiangBuChongPanel();
    return;
  }
  KLMapScene* map = KLMapScene::getInstance();
  KLGameScenePanelManger* game = KLGameScenePanelManger::Instance;
  if (KLBaseDataCenter::getZuanShiNum() < kFullRefillPrice) {
    if (map)
      map->OpenBuyDaoNoMoney();
    else if (game)
      game->OpenBuyDaoNoMoney();
    return;
  }
  {
    kldata::OneFlush together;
    KLBaseDataCenter::setZuanShiNum(kFullRefillPrice, false);
    if (map)
      map->SetCurTiLi(kStaminaCap);
    else
      KLBaseDataCenter::setLifeCurValue(kStaminaCap, true);
    KLBaseDataCenter::CheckIsSaveTiLiCountDownTime(kStaminaCap);
  }
  if (map) map->SetHuoBi();
  unschedule(kTick);
  SetTextValue();
}
