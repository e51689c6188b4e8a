// The daily task panel over the seven task days: today's marker, task and
// rewards, the collect button only for a task done and not collected, the
// rewards in the store at the press and collected once, the countdown to
// midnight from the clock (also after a minimised window), the panel that
// fills itself for the new day, and task days across New Year.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/clock.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/panels/kl_day_task_panel.h"
#include "game/panels/kl_sign_in_get_iteam_panel.h"
#include "tests/daily/daily_fixture.h"

namespace gbtest {
namespace {

class DayTask : public DailyTest {
 protected:
  // Stages 1 to `last` passed, today task day `day` (0 to 6).
  static void taskDay(int day, int last, int stars = 3) {
    pass(last, stars);
    const std::tm now = eng::clock::localNow();
    put("FirstLandedDayTime", now.tm_yday - day);
    put("FirstLandedYearTime", now.tm_year);
  }
  void openTask() {
    mapReady();
    press("Btn_Task");
    ASSERT_TRUE(find("MainUI_Renwu/Btn_CloseTaskPanel"));
  }
  static eng::Node* panel() { return KLDayTaskPanel::getInstance()->getLayout(); }
  // The one day marker lit, 1 to 7, or 0 for none.
  static int litDay() {
    int lit = 0;
    for (int d = 1; d <= 7; ++d)
      if (pictureOf(panel(), "BackImageDay_" + std::to_string(d)) == "B_normal_lvse2.png") {
        EXPECT_EQ(lit, 0) << "two days lit";
        lit = d;
      }
    return lit;
  }
  static bool canCollect() { return active(panel(), "Btn_GetAward"); }
};

TEST_F(DayTask, OffTheTaskDaysThePanelOffersNothing) {
  pass(4);  // the task days start with the first pass of stage 5
  mapReady();
  EXPECT_FALSE(find("Btn_Task")) << "the map offers the task button";
  map()->OpenDayTaskPanel();
  advance(0.25f);
  ASSERT_TRUE(find("MainUI_Renwu/Btn_GetAward"));
  EXPECT_EQ(litDay(), 0);
  EXPECT_FALSE(shownBelow(panel(), "JiangLi_1"));
  EXPECT_FALSE(shownBelow(panel(), "JiangLi_2"));
  EXPECT_EQ(text("MainUI_Renwu/TodayTaskIntroduce"), "");
  EXPECT_EQ(bmText("MainUI_Renwu/CountDownTime"), "");
  EXPECT_FALSE(canCollect());
  live(2);
  EXPECT_EQ(bmText("MainUI_Renwu/CountDownTime"), "") << "a countdown runs off the task days";
}

TEST_F(DayTask, TheFirstDayShowsOneRewardInTheMiddleAndCollectsItAtThePress) {
  taskDay(0, 12);
  openTask();
  EXPECT_EQ(litDay(), 1);
  EXPECT_EQ(text("MainUI_Renwu/TodayTaskIntroduce"), "通过第12关");
  EXPECT_EQ(bmText("MainUI_Renwu/CountDownTime"), "12:00:00");
  EXPECT_EQ(panel()->getChildByName("JiangLi_1")->getPosition(), eng::Vec2(0, -102));
  EXPECT_FALSE(shownBelow(panel(), "JiangLi_2"));
  EXPECT_EQ(bmText("JiangLi_1/IteamNum"), "x3000");
  EXPECT_EQ(pictureOf(panel(), "JiangLi_1/IteamImage"), "I_normal_jinbi.png");
  ASSERT_TRUE(canCollect());

  clearSounds();
  press("MainUI_Renwu/Btn_GetAward");
  EXPECT_EQ(intOnDisk("JinBiNum"), 3000) << "credited when decided, with the day in one flush";
  EXPECT_EQ(intOnDisk("IsGetJiangLiNewTask_1"), 1);
  EXPECT_FALSE(KLDayTaskPanel::getInstance()->isShown());
  EXPECT_EQ(KLSignInGetIteamPanel::getInstance()->getCount(), 1);
  EXPECT_EQ(bmText("MainUI_SignInGetIteamPanel/IteamNum1"), "x3000");

  // Once: a second press while the follow-up runs, the received panel, a reopening.
  KLDayTaskPanel::getInstance()->GetAward(nullptr, eng::ui::TouchEventType::ENDED);
  press("MainUI_SignInGetIteamPanel/Btn_CloseSignInGetIteam");
  advance(2.0f);
  EXPECT_EQ(text("Text_"), "3000");
  press("Btn_Task");
  EXPECT_FALSE(canCollect());
  KLDayTaskPanel::getInstance()->GetAward(nullptr, eng::ui::TouchEventType::ENDED);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 3000);
}

TEST_F(DayTask, AThreeStarTaskWaitsForTheThirdStar) {
  taskDay(2, 20, 2);
  openTask();
  EXPECT_EQ(litDay(), 3);
  EXPECT_EQ(text("MainUI_Renwu/TodayTaskIntroduce"), "三星通过第20关");
  EXPECT_EQ(panel()->getChildByName("JiangLi_1")->getPosition(), eng::Vec2(-86, -102));
  EXPECT_EQ(bmText("JiangLi_1/IteamNum"), "x1");
  EXPECT_EQ(pictureOf(panel(), "JiangLi_1/IteamImage"), "Mid_EnergyPotion.png");
  EXPECT_EQ(bmText("JiangLi_2/IteamNum"), "x4000");
  EXPECT_FALSE(canCollect()) << "two stars are not three";
  KLDayTaskPanel::getInstance()->GetAward(nullptr, eng::ui::TouchEventType::ENDED);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 0);

  KLBaseDataCenter::SavePassLevelData({20, true, 3});  // replayed with three
  press("MainUI_Renwu/Btn_CloseTaskPanel");
  advance(0.1f);
  press("Btn_Task");
  ASSERT_TRUE(canCollect());
  press("MainUI_Renwu/Btn_GetAward");
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("Mid_EnergyPotion"), 1);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 4000);
  EXPECT_EQ(KLSignInGetIteamPanel::getInstance()->getCount(), 2);
}

TEST_F(DayTask, TheCountdownReadsTheClockAndTheNewDayFillsThePanelAgain) {
  eng::clock::setLocal(2026, 3, 10, 22, 58, 59);
  taskDay(1, 20);
  openTask();
  EXPECT_EQ(bmText("MainUI_Renwu/CountDownTime"), "01:01:01");
  live(1);
  EXPECT_EQ(bmText("MainUI_Renwu/CountDownTime"), "01:01:00");

  // Minimised for an hour: no frames, and the next tick shows what the clock says.
  KLAppDelegate app;
  app.applicationDidEnterBackground();
  eng::clock::advance(3600);
  frames(60);
  app.applicationWillEnterForeground();
  advance(1.1f);
  EXPECT_EQ(bmText("MainUI_Renwu/CountDownTime"), "00:01:00");
  EXPECT_EQ(litDay(), 2);

  eng::clock::advance(58);
  live(3);  // past midnight
  EXPECT_EQ(litDay(), 3);
  EXPECT_EQ(text("MainUI_Renwu/TodayTaskIntroduce"), "三星通过第20关");
  EXPECT_EQ(bmText("MainUI_Renwu/CountDownTime"), "23:59:59");
}

TEST_F(DayTask, TaskDaysRunAcrossNewYearAndEndOnTheEighthDay) {
  eng::clock::setLocal(2025, 12, 29, 10, 0, 0);  // day 362 of a common year
  pass(50);
  eng::clock::setLocal(2026, 1, 2, 10, 0, 0);
  openTask();
  EXPECT_EQ(litDay(), 5);
  EXPECT_EQ(text("MainUI_Renwu/TodayTaskIntroduce"), "通过第50关");
  EXPECT_EQ(bmText("JiangLi_1/IteamNum"), "x2");
  EXPECT_EQ(bmText("JiangLi_2/IteamNum"), "x5000");
  EXPECT_TRUE(canCollect());
  press("MainUI_Renwu/Btn_CloseTaskPanel");

  SetUp();
  eng::clock::setLocal(2026, 1, 4, 23, 59, 59);
  openTask();
  EXPECT_EQ(litDay(), 7);
  live(2);  // 5 January: the task days are over
  EXPECT_EQ(litDay(), 0);
  EXPECT_FALSE(shownBelow(panel(), "JiangLi_1"));
  EXPECT_FALSE(canCollect());
  EXPECT_FALSE(find("Btn_Task")) << "the map still offers the tasks";
}

}  // namespace
}  // namespace gbtest
