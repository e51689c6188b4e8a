// The map and its panels while the clock is set back: the stamina countdown
// and the door's wait stand still and go on from the latest moment seen, the
// sign-in offers no day twice, the task panel no day before one claimed.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/clock.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/data/year_clock.h"
#include "game/panels/kl_day_task_panel.h"
#include "game/panels/kl_magic_door.h"
#include "game/panels/kl_open_sign_in_panel.h"
#include "tests/daily/daily_fixture.h"

namespace gbtest {
namespace {

class ClockSetBack : public DailyTest {
 protected:
  static std::string staminaCountdown(int minutes, int seconds) {
    TimeData left;
    left.minutes = minutes;
    left.seconds = seconds;
    return KLStringManger::AddTiLiCountDownTime(left);
  }
  // The map's clocks a while later, the clock behind what the game has seen.
  static void liveSetBack(long back, int seconds) {
    eng::clock::advance(-back);
    live(seconds);
  }
};

TEST_F(ClockSetBack, TheStaminaCountdownStandsStillAndGoesOnFromTheLatestMoment) {
  KLBaseDataCenter::init();
  put("LifeCurValue", 20);
  KLBaseDataCenter::SaveTiLiCountDownTime(kldata::yearSecondNow() - 300);
  mapReady();
  live(2);
  ASSERT_EQ(text("Text_TiLIPrompt"), staminaCountdown(4, 58));
  liveSetBack(600, 5);
  EXPECT_EQ(text("Text_TiLIPrompt"), staminaCountdown(4, 58));
  EXPECT_EQ(text("Text_TiLi"), "20/25");
  eng::clock::advance(600 - 5);
  live(2);
  EXPECT_EQ(text("Text_TiLIPrompt"), staminaCountdown(4, 56));
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 20);
}

TEST_F(ClockSetBack, TheDoorPanelsWaitStandsStillAndTheDoorStaysShut) {
  eng::clock::setLocal(2026, 3, 10, 11, 0, 0);
  pass(39);
  KLBaseDataCenter::SaveMagicCountDownTime();
  eng::clock::setLocal(2026, 3, 10, 12, 0, 0);
  mapReady();
  press("MagicDoor_1/OpenMagicDoorPanel");
  ASSERT_TRUE(KLMagicDoor::getInstance()->isShown());
  const std::string left = bmText("MainUI_MagicDoor/PassMagicCountDownTime");
  liveSetBack(2 * 3600, 5);  // to before the win
  EXPECT_EQ(bmText("MainUI_MagicDoor/PassMagicCountDownTime"), left);
  EXPECT_TRUE(KLMagicDoor::getInstance()->isShown());
  EXPECT_EQ(stored("CurMagicPassNum"), 0);
  EXPECT_TRUE(opened(MapPanel::GuanKa).empty()) << "the guide walked on";
}

// Day 1 and day 2 signed; the clock set back 2.5 minutes to day 1, 23:58.
TEST_F(ClockSetBack, TheSignInPanelOffersNoDayTwice) {
  KLBaseDataCenter::init();
  eng::clock::setLocal(2026, 5, 1, 20, 0, 0);
  KLBaseDataCenter::GetSignInIteam();
  KLBaseDataCenter::SignIn();
  eng::clock::setLocal(2026, 5, 2, 0, 0, 30);
  KLBaseDataCenter::GetSignInIteam();
  KLBaseDataCenter::SignIn();
  eng::clock::setLocal(2026, 5, 1, 23, 58, 0);
  mapReady();
  press("Btn_MainSignIn");
  eng::Node* panel = KLOpenSignInPanel::getInstance()->getLayout();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(active(panel, "Btn_SignIn"));
  EXPECT_EQ(pictureOf(panel, "SignIn_2/Image_Iteam"), "F_normal_fangxing2.png");
  EXPECT_EQ(pictureOf(panel, "SignIn_3/Image_Iteam"), "F_normal_fangxing3.png");
  KLOpenSignInPanel::getInstance()->SignIn(nullptr, eng::ui::TouchEventType::ENDED);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 0);
  EXPECT_EQ(stored("SignInNum"), 2);
}

// On 1 January task day 3 collected; the clock set back to 31 December, task day 2.
TEST_F(ClockSetBack, TheTaskPanelOffersNoDayBeforeOneCollected) {
  eng::clock::setLocal(2025, 12, 30, 10, 0, 0);
  pass(30);
  eng::clock::setLocal(2026, 1, 1, 10, 0, 0);
  KLBaseDataCenter::GetNewTaskAward(KLBaseDataCenter::GetTodayNewTask().day);
  eng::clock::setLocal(2025, 12, 31, 10, 0, 0);
  mapReady();
  press("Btn_Task");
  eng::Node* panel = KLDayTaskPanel::getInstance()->getLayout();
  ASSERT_TRUE(panel);
  EXPECT_EQ(pictureOf(panel, "BackImageDay_2"), "B_normal_lvse2.png");
  EXPECT_FALSE(active(panel, "Btn_GetAward"));
  KLDayTaskPanel::getInstance()->GetAward(nullptr, eng::ui::TouchEventType::ENDED);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 0);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("Mid_EnergyPotion"), 0);
}

}  // namespace
}  // namespace gbtest
