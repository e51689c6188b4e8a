/*
 * Shows today's task with its rewards and the time left until midnight, and pays the rewards out.
 * SetDayTaskPanel fills the whole layout from today's task and starts a tick once a second; the
 * tick updates the countdown and, when the day has changed, fills the panel anew. The member
 * m_Task is shared by the display and the payout and is refreshed by CheckIsCanGetWard, so that
 * call comes before any use of it. Closing stops the tick before the layout goes.
 */
#include "game/panels/kl_day_task_panel.h"

#include "game/panels/panel_widgets.h"

#include <vector>

#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/game_clock.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/data/year_clock.h"
#include "game/panels/countdown_text.h"
#include "game/panels/kl_panel_host.h"
#include "game/panels/kl_play_music.h"
#include "game/panels/kl_sign_in_get_iteam_panel.h"
#include "game/panels/panel_hosting.h"
#include "game/panels/panel_press.h"

namespace {

const MapPanelHost kHosted =
    klpanels::hostPanel(MapPanel::DayTask, klpanels::hosting<KLDayTaskPanel, &KLDayTaskPanel::OpenDayTaskPanel>());

// The same key starts and cancels the tick, so refilling replaces the running one.
constexpr const char* kTick = "KLDayTaskPanel::SetCountDownTime";

}  // namespace

KLDayTaskPanel* KLDayTaskPanel::create() { return eng::createWithInit<KLDayTaskPanel>(); }

eng::Node* KLDayTaskPanel::OpenDayTaskPanel() {
  eng::Node* panel = openLayout("GameCsd/MainUI_Renwu.csb");
  if (!panel) return nullptr;
  // Both pointers belong to the layout and are valid only while it exists.
  m_CountDown = panel->getChildByName<eng::ui::TextBMFont*>("CountDownTime");
  m_GetAward = panel->getChildByName<eng::ui::Button*>("Btn_GetAward");
  SetDayTaskPanel();
  panel->getChildByName<eng::ui::Widget*>("Btn_CloseTaskPanel")
      ->addTouchEventListener(
          [this](eng::Ref* sender, eng::ui::TouchEventType type) { CloseDayTaskPanel(sender, type); });
  m_GetAward->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { GetAward(sender, type); });
  klpanels::AddFontShow(m_GetAward->getChildByName("Text_85"));
  return panel;
}

// Also reloads m_Task as a side effect, which the fill and the payout both rely on.
bool KLDayTaskPanel::CheckIsCanGetWard() {
  m_Task = KLBaseDataCenter::GetTodayNewTask();
  return KLBaseDataCenter::isCanGetNewTaskAward(m_Task);
}

void KLDayTaskPanel::SetDayTaskPanel() {
  eng::Node* panel = getLayout();
  if (!panel) return;
  // Stopped first, so that a fill which finds no task leaves no countdown running.
  unschedule(kTick);
  const bool can = CheckIsCanGetWard();
  m_GetAward->setTouchEnabled(can);
  m_GetAward->setBright(can);
  // The tick compares against this day to notice that midnight has passed.
  m_FilledDay = kldata::gameNow().local.tm_yday;
  // The pictures count from 1 and the task's day from 0: day 2 marks BackImageDay_3, and day -1
  // marks none.
  for (int i = 1; i <= kTaskDays; ++i)
    panel->getChildByName<eng::ui::ImageView*>("BackImageDay_" + std::to_string(i))
        ->loadTexture(i - 1 == m_Task.day ? "B_normal_lvse2.png" : "B_normal_lvse2_3.png",
                      eng::ui::TextureResType::PLIST);

  eng::Node* first = panel->getChildByName("JiangLi_1");
  eng::Node* second = panel->getChildByName("JiangLi_2");
  auto* text = panel->getChildByName<eng::ui::Text*>("TodayTaskIntroduce");
  // Day -1 stands for no task: the rewards and texts are cleared and no tick is started.
  if (m_Task.day == -1) {
    first->setVisible(false);
    second->setVisible(false);
    text->setString("");
    m_CountDown->setString("");
    return;
  }
  // The first day pays one reward, in the middle; the others two.
  first->setVisible(true);
  second->setVisible(m_Task.day != 0);
  first->setPosition(m_Task.day == 0 ? eng::Vec2(0, -102) : eng::Vec2(-86, -102));
  SetGetJiangLiData(first, m_Task.item1, m_Task.count1);
  if (m_Task.day != 0) SetGetJiangLiData(second, m_Task.item2, m_Task.count2);
  text->setString(m_Task.text);
  schedule([this](float dt) { SetCountDownTime(dt); }, 1.0f, kTick);
  // Called directly because the schedule first fires after a second, and the label would lag until
  // then.
  SetCountDownTime(0);
}

void KLDayTaskPanel::SetGetJiangLiData(eng::Node* slot, const std::string& item, int count) {
  auto* picture = slot->getChildByName<eng::ui::ImageView*>("IteamImage");
  picture->loadTexture(item + ".png", eng::ui::TextureResType::PLIST);
  if (item != kGoldId) picture->setScale(0.6f);
  slot->getChildByName<eng::ui::TextBMFont*>("IteamNum")->setString("x" + std::to_string(count));
  klpanels::fitInside(slot->getChildByName("IteamNum"), slot->getChildByName("Image_Slot"));
}

void KLDayTaskPanel::SetCountDownTime(float) {
  // Midnight passed (while shown, or while the window was minimised).
  if (kldata::gameNow().local.tm_yday != m_FilledDay) {
    SetDayTaskPanel();
    return;
  }
  // The remainder makes a full day left read 00:00:00 instead of 24:00:00.
  m_CountDown->setString(klpanels::hoursMinutesSeconds(kldata::secondsToMidnight() % kldata::kSecondsPerDay));
}

void KLDayTaskPanel::GetAward(eng::Ref*, eng::ui::TouchEventType type) {
  // The check comes last and reloads the task, so a press after midnight pays the new day's
  // rewards or nothing, not what was loaded earlier.
  if (!klpanels::isPress(type) || !isShown() || !CheckIsCanGetWard()) return;
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  std::vector<IteamData> rewards;
  if (!m_Task.item1.empty()) rewards.push_back({m_Task.item1, m_Task.count1});
  if (!m_Task.item2.empty()) rewards.push_back({m_Task.item2, m_Task.count2});
  {
    // Crediting the rewards and recording the day's award share one flush, so they are written
    // together.
    kldata::OneFlush decided;
    KLSignInGetIteamPanel::CreditIteams(rewards);
    KLBaseDataCenter::GetNewTaskAward(m_Task.day);
  }
  KLPanelHost* host = KLPanelHost::current();
  if (host) host->OpenSignGetIteamInPanel(static_cast<int>(rewards.size()), rewards);
  // The touch type is passed on because closing tests it again.
  CloseDayTaskPanel(nullptr, type);
  // Comes after the award is recorded, so the map's buttons are set from the new state.
  if (host) host->SetMainUIBtnAct();
}

void KLDayTaskPanel::CloseDayTaskPanel(eng::Ref*, eng::ui::TouchEventType type) {
  if (!klpanels::isPress(type) || !isShown()) return;
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
  // The tick writes into the layout's countdown label, so it has to stop before the layout is
  // closed.
  unschedule(kTick);
  closeLayout(0.03f);
}
