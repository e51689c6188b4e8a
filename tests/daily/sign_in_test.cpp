// The daily sign-in: the seven days of a cycle, a day signed once, the
// reward in the store at the press (the received-items panel only shows
// it), a press across midnight read against the calendar as it is then, and
// a finished week shown as claimed until the next day starts a new one.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/clock.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_open_sign_in_panel.h"
#include "game/panels/kl_sign_in_get_iteam_panel.h"
#include "tests/daily/daily_fixture.h"

namespace gbtest {
namespace {

class SignIn : public DailyTest {
 protected:
  static int today() { return eng::clock::localNow().tm_yday; }
  // The cycle as the store keeps it after signing on `day` with `signedDays` of the cycle claimed.
  static void signedOn(int day, int signedDays) {
    KLBaseDataCenter::init();
    put("SignInDay", day);
    put("IsSignInTodayDay", 1);
    put("SignInNum", signedDays);
  }
  void openSignIn() {
    mapReady();
    press("Btn_MainSignIn");
    ASSERT_TRUE(find("MainUI_SignIn/Btn_SignIn"));
  }
  static eng::Node* panel() { return KLOpenSignInPanel::getInstance()->getLayout(); }
  // How many of the seven slots show the claimed background, and that they are the first ones.
  static int claimedSlots() {
    int claimed = 0;
    for (int d = 1; d <= 7; ++d) {
      const std::string picture = pictureOf(panel(), "SignIn_" + std::to_string(d) + "/Image_Iteam");
      if (picture == "F_normal_fangxing2.png") {
        EXPECT_EQ(claimed, d - 1) << "slot " << d << " claimed after an unclaimed one";
        ++claimed;
      } else {
        EXPECT_EQ(picture, "F_normal_fangxing3.png") << "slot " << d;
      }
    }
    return claimed;
  }
  static bool canSign() { return active(panel(), "Btn_SignIn"); }
};

TEST_F(SignIn, TheFirstDayPaysItsGoldAtThePressAndTheReceivedPanelOnlyShowsIt) {
  KLBaseDataCenter::init();
  openSignIn();
  EXPECT_EQ(claimedSlots(), 0);
  EXPECT_TRUE(canSign());
  EXPECT_EQ(text("SignIn_3/Text_1"), "第3天");
  EXPECT_EQ(bmText("SignIn_4/BitmapFontLabel_1"), "x2");
  EXPECT_EQ(pictureOf(panel(), "SignIn_4/DaoJuImage"), "Mid_EnergyPotion.png");

  clearSounds();
  press("MainUI_SignIn/Btn_SignIn");
  EXPECT_EQ(intOnDisk("JinBiNum"), 3000) << "credited when decided, in one flush with the day";
  EXPECT_EQ(intOnDisk("SignInNum"), 1);
  EXPECT_EQ(intOnDisk("IsSignInTodayDay"), 1);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(claimedSlots(), 1);
  EXPECT_FALSE(canSign());
  EXPECT_EQ(text("Text_"), "0") << "the header counts the gold in when it lands";

  // One reward: the second picture, its frame and amount hidden, the first in the middle.
  eng::Node* received = KLSignInGetIteamPanel::getInstance()->getLayout();
  ASSERT_TRUE(find("MainUI_SignInGetIteamPanel/Btn_CloseSignInGetIteam"));
  EXPECT_EQ(bmText("MainUI_SignInGetIteamPanel/IteamNum1"), "x3000");
  EXPECT_EQ(pictureOf(received, "GetIteamImage1"), "I_normal_jinbi.png");
  EXPECT_EQ(received->getChildByName("GetIteamImage1")->getPosition(), eng::Vec2(0, -10));
  EXPECT_EQ(received->getChildByName("Image_155")->getPosition(), eng::Vec2(0, -10));
  EXPECT_EQ(received->getChildByName("IteamNum1")->getPosition(), eng::Vec2(55, -50));
  for (const char* hidden : {"GetIteamImage2", "Image_155_Copy", "IteamNum2"})
    EXPECT_FALSE(shownBelow(received, hidden)) << hidden;

  press("MainUI_SignInGetIteamPanel/Btn_CloseSignInGetIteam");
  advance(2.0f);
  EXPECT_EQ(text("Text_"), "3000");
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 3000) << "paid again when the panel closed";
}

TEST_F(SignIn, LeavingBeforeTheReceivedPanelClosesLosesNothing) {
  signedOn(today() - 1, 1);  // day 2 pays a hammer
  openSignIn();
  press("MainUI_SignIn/Btn_SignIn");
  ASSERT_TRUE(find("MainUI_SignInGetIteamPanel/Btn_CloseSignInGetIteam"));
  EXPECT_EQ(intOnDisk("DaoJu_Hammer_Num"), 1);

  SetUp();  // killed with the panel open: a new process on the same save
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("DaoJu_Hammer"), 1);
  openSignIn();
  EXPECT_FALSE(canSign()) << "signed twice the same day";
  EXPECT_EQ(claimedSlots(), 2);
}

TEST_F(SignIn, TheCycleGoesOnFromYesterdayAndStartsAgainAfterAMissedDay) {
  const struct {
    const char* when;
    int year, month, day;  // today
    int signedDay;         // day of the year last signed
    int signedDays;        // of the cycle, then
    int claimedBefore;     // slots claimed when the panel opens
    const char* reward;
    int count;
  } cases[] = {
      {"signed yesterday, three days in", 2026, 3, 10, 67, 3, 3, "Mid_EnergyPotion", 2},
      {"a day missed", 2026, 3, 10, 66, 3, 0, kGoldId, 3000},
      {"signed on 31 December, now 1 January", 2026, 1, 1, 364, 4, 4, "UI_DaoJu_tongsexiao", 1},
      {"signed on 31 December of a leap year", 2025, 1, 1, 365, 2, 2, "CrossBomb", 1},
      {"signed on 30 December of a leap year", 2025, 1, 1, 364, 2, 0, kGoldId, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    SetUp();
    eng::clock::setLocal(c.year, c.month, c.day, 9, 0, 0);
    signedOn(c.signedDay, c.signedDays);
    openSignIn();
    EXPECT_EQ(claimedSlots(), c.claimedBefore);
    ASSERT_TRUE(canSign());
    const int before = owned(c.reward);
    press("MainUI_SignIn/Btn_SignIn");
    EXPECT_EQ(owned(c.reward) - before, c.count);
    EXPECT_EQ(claimedSlots(), c.claimedBefore + 1);
    EXPECT_EQ(stored("SignInNum"), c.claimedBefore + 1);
  }
}

TEST_F(SignIn, APressAfterMidnightSignsTheNewDayOnce) {
  eng::clock::setLocal(2026, 3, 10, 23, 59, 50);
  signedOn(today() - 1, 2);  // the copy at the open offers day 3, a cross bomb
  openSignIn();
  ASSERT_EQ(claimedSlots(), 2);
  eng::clock::advance(20);  // 11 March; 10 March went unsigned

  press("MainUI_SignIn/Btn_SignIn");
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("CrossBomb"), 0) << "paid from the copy of the day before";
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 3000) << "the new cycle's first day";
  EXPECT_EQ(claimedSlots(), 1);
  EXPECT_FALSE(canSign());

  // The same day again: one sign-in a day.
  press("MainUI_SignInGetIteamPanel/Btn_CloseSignInGetIteam");
  press("MainUI_SignIn/Btn_CloseSignInPanel");
  advance(0.1f);
  press("Btn_MainSignIn");
  EXPECT_FALSE(canSign());
  EXPECT_EQ(claimedSlots(), 1);
  KLOpenSignInPanel::getInstance()->SignIn(nullptr, eng::ui::TouchEventType::ENDED);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 3000);
  EXPECT_EQ(stored("SignInNum"), 1);
}

TEST_F(SignIn, TheSeventhDayShowsTheWeekClaimedUntilTheNextDayStartsANewOne) {
  signedOn(today() - 1, 6);
  openSignIn();
  EXPECT_EQ(claimedSlots(), 6);
  press("MainUI_SignIn/Btn_SignIn");
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 3000);
  EXPECT_EQ(stored("SignInNum"), 0) << "the cycle starts again at reward 1";
  EXPECT_EQ(claimedSlots(), 7);

  press("MainUI_SignInGetIteamPanel/Btn_CloseSignInGetIteam");
  press("MainUI_SignIn/Btn_CloseSignInPanel");
  advance(0.1f);
  press("Btn_MainSignIn");
  EXPECT_EQ(claimedSlots(), 7) << "a fresh week on the day the last one ended";
  EXPECT_FALSE(canSign());

  SetUp();
  eng::clock::advance(24 * 3600);
  openSignIn();
  EXPECT_EQ(claimedSlots(), 0);
  EXPECT_TRUE(canSign());
}

TEST_F(SignIn, TheReceivedPanelShowsOneOrTwoAndItsCloseCreditsNothing) {
  KLBaseDataCenter::init();
  mapReady();
  map()->OpenSignGetIteamInPanel(0, {{kGoldId, 3000}});
  advance(0.25f);
  EXPECT_FALSE(KLSignInGetIteamPanel::getInstance()->hasLayout());

  map()->OpenSignGetIteamInPanel(2, {{"Mid_EnergyPotion", 1}, {kGoldId, 4000}});
  advance(0.25f);
  eng::Node* received = KLSignInGetIteamPanel::getInstance()->getLayout();
  ASSERT_TRUE(find("MainUI_SignInGetIteamPanel/Btn_CloseSignInGetIteam"));
  EXPECT_EQ(pictureOf(received, "GetIteamImage1"), "Mid_EnergyPotion.png");
  EXPECT_EQ(bmText("MainUI_SignInGetIteamPanel/IteamNum2"), "x4000");
  EXPECT_EQ(received->getChildByName("GetIteamImage1")->getPosition(), eng::Vec2(-80, -10)) << "placed as for one";
  EXPECT_TRUE(shownBelow(received, "Image_155_Copy"));

  press("MainUI_SignInGetIteamPanel/Btn_CloseSignInGetIteam");
  EXPECT_TRUE(find("Mid_EnergyPotion")) << "the item flies to the menu";
  advance(2.5f);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("Mid_EnergyPotion"), 0) << "credited by the panel that shows it";
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 0);
  EXPECT_EQ(text("Text_"), "0");
}

TEST_F(SignIn, ButtonsActOnlyWhileTheMapTakesClicks) {
  KLBaseDataCenter::init();
  openSignIn();
  KLMapScene::CanClickBtn = false;
  EXPECT_TRUE(tap("MainUI_SignIn/Btn_SignIn"));
  EXPECT_TRUE(tap("MainUI_SignIn/Btn_CloseSignInPanel"));
  advance(0.2f);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 0);
  EXPECT_TRUE(find("MainUI_SignIn/Btn_SignIn"));
  KLMapScene::CanClickBtn = true;
  KLOpenSignInPanel::getInstance()->SignIn(nullptr, eng::ui::TouchEventType::BEGAN);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 0) << "acted before the touch ended";
}

}  // namespace
}  // namespace gbtest
