/*
 * Runs the wait at a magic door. Opening the panel reads the door's index, price and whole wait
 * once; after that a one-second tick reads the time left afresh until it drops below zero. The
 * tick and the paid unlock both go through RecordMagicDoorPassed and then opened(), so the map
 * hears of the door only from the call that recorded it.
 */
#include "game/panels/kl_magic_door.h"

#include <algorithm>
#include <string>

#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/panels/countdown_text.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_widgets.h"

namespace {

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::MagicDoor, klpanels::hosting<KLMagicDoor, &KLMagicDoor::OpenMagicDoorPanel>());

constexpr const char* kTick = "KLMagicDoor::SetCountDownTime";

}  // namespace

KLMagicDoor* KLMagicDoor::create() { return eng::createWithInit<KLMagicDoor>(); }

eng::Node* KLMagicDoor::OpenMagicDoorPanel() {
  // Stops the tick of an earlier opening first, so none is left running when the layout fails to
  // load.
  unschedule(kTick);
  eng::Node* panel = openLayout("GameCsd/MainUI_MagicDoor.csb");
  if (!panel) return nullptr;
  m_Bar = panel->getChildByName<eng::ui::LoadingBar*>("MagicLoadingBar");
  m_Time = panel->getChildByName<eng::ui::TextBMFont*>("PassMagicCountDownTime");
  m_Door = KLBaseDataCenter::GetMagicDoorData();
  m_DoorIndex = KLBaseDataCenter::GetActiveMagicDoor();
  m_TotalTime = KLBaseDataCenter::GetMagicDoorWaitTime();
  SetMagicDoor();
  klpanels::AddFontShow(eng::ui::seekNodeByName(panel, "Text_8"));
  schedule([this](float dt) { SetCountDownTime(dt); }, 1.0f, kTick);
  SetCountDownTime(0);
  return panel;
}

void KLMagicDoor::CloseMagicDoorPanel() {
  unschedule(kTick);
  if (isShown()) closeLayout(0.03f);
}

void KLMagicDoor::SetCountDownTime(float) {
  m_Remaining = KLBaseDataCenter::GetMagicDoorCountDownTime();
  // Zero seconds still counts as waiting; only a negative value opens the door.
  if (m_Remaining < 0) {
    opened(KLBaseDataCenter::RecordMagicDoorPassed(m_DoorIndex));
    return;
  }
  // The cast drops the fraction: 50 of 180 seconds is 27.8 percent and shows as 27. A total of 0
  // gives 0 instead of a division by zero.
  const float percent = m_TotalTime > 0 ? static_cast<int>(static_cast<double>(m_Remaining) / m_TotalTime * 100) : 0;
  m_Bar->setPercent(std::clamp(percent, 0.0f, 100.0f));
  m_Time->setString(klpanels::hoursMinutesSeconds(m_Remaining));
}

void KLMagicDoor::SetMagicDoor() {
  if (eng::Node* panel = getLayout())
    eng::ui::seekNodeByName<eng::ui::Text>(panel, "UnlockNeedMoney")->setString("x" + std::to_string(m_Door.price));
}

void KLMagicDoor::CostJinBiUnlock() {
  if (!isShown()) return;
  KLPanelHost* host = KLPanelHost::current();
  // A wait that ended this second opens the door for nothing.
  if (KLBaseDataCenter::GetMagicDoorCountDownTime() < 0) {
    SetCountDownTime(0);
    return;
  }
  if (KLBaseDataCenter::getZuanShiNum() < m_Door.price) {
    if (host) host->OpenBuyDaoNoMoney();
    return;
  }
  {
    kldata::OneFlush decided;
    // Recording comes before the payment inside the same flush, because a false result means that
    // nothing may be charged.
    if (!KLBaseDataCenter::RecordMagicDoorPassed(m_DoorIndex)) {
      opened(false);  // passed already: nothing to pay for
      return;
    }
    KLBaseDataCenter::setZuanShiNum(m_Door.price, false);
  }
  if (host) host->SetGameOverGetIteam(1, {{kDiamondId, -m_Door.price}});
  opened(true);
}

void KLMagicDoor::opened(bool recorded) {
  CloseMagicDoorPanel();
  if (KLPanelHost* host = KLPanelHost::current(); host && recorded) host->MagicDoorUnLock(0);
}
