// The stamina refill panel: the time to a full bar read from the clock, drinking potions,
// buying one when none is left, and the full refill for 100 diamonds. Whatever it decides is
// in the store at once; the map's fly-in only shows it.
#include <gtest/gtest.h>

#include "engine/services/clock.h"
#include "engine/ui/text.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/year_clock.h"
#include "game/panels/kl_buy_dao_ju_panel.h"
#include "game/panels/kl_buy_dao_no_money.h"
#include "game/panels/kl_neng_liang_bu_chong.h"
#include "tests/panels/panel_fixture.h"

namespace gbtest {
namespace {

// Most cases read both the store and the labels, since the store changes at the press while the
// header on the map may follow later.
class StaminaRefill : public PanelTest {
 protected:
  ::testing::AssertionResult openRefill() {
    if (auto tapped = tap("Btn_AddLife"); !tapped) return tapped;
    advance(0.3f);
    return waitFor("Btn_CloseNLBC", 0);
  }
  static KLNengLiangBuChong* panel() { return KLNengLiangBuChong::Instance; }
  // The floating "体力已满！" over the panel.
  static bool noticeShown() {
    // The notice is told by its words among the direct children of the layout, so the panel must
    // be open when this is asked.
    for (eng::Node* child : panel()->getLayout()->getChildren())
      if (auto* label = dynamic_cast<eng::ui::Text*>(child); label && label->getString() == "体力已满！") return true;
    return false;
  }
  static bool noMoneyShown() { return KLBuyDaoNoMoney::Instance && KLBuyDaoNoMoney::Instance->isShown(); }
};

TEST_F(StaminaRefill, TheCountdownToAFullBarFollowsTheClock) {
  // A point takes 600 s, and the time to a full bar is (25 - stamina - 1) x 600 plus the seconds
  // to the next point. For 20 stamina with 1 s left that is 4 x 600 + 1 = 2401 s, shown as 40:01.
  const struct {
    int stamina;
    int secondsToNextPoint;
    const char* shows;
  } cases[] = {{24, 300, "05:00"}, {0, 600, "250:00"}, {20, 1, "40:01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamina);
    SetUp();
    openMapAt(20, {c.stamina, 0, 0});
    // What is stored is the moment the current point began: with 300 s still to go it began 300 s
    // ago.
    KLBaseDataCenter::SaveTiLiCountDownTime(kldata::yearSecondNow() - (600 - c.secondsToNextPoint));
    ASSERT_TRUE(openRefill());
    EXPECT_EQ(text("Text_NeedTime"), c.shows);
    EXPECT_EQ(text("Text_CurTiLiIsFull"), "能量回满剩余时间:");
    EXPECT_EQ(find("Text_CurTiLiIsFull")->getPosition(), eng::Vec2(0, 150));
    EXPECT_TRUE(shown("Btn_IsCostMoney/NeedMoney"));
    EXPECT_FALSE(shown("Btn_IsCostMoney/Text_113"));
  }
  // Ten seconds on the clock, ten seconds off the countdown; past the point, a point more.
  eng::clock::advance(10);
  advance(1.0f);
  EXPECT_EQ(text("Text_NeedTime"), "39:51");
  // The first of the ten seconds completes the point and the other nine count towards the next: 3
  // x 600 + 591 = 2391 s, again 39:51.
  EXPECT_EQ(stamina(), 21);
  EXPECT_EQ(panel()->getCountdown(), 39 * 60 + 51);
}

TEST_F(StaminaRefill, AtAFullBarItSaysSoAndTheRefillButtonCloses) {
  // 500 diamonds would pay for a refill, so finding all of them afterwards shows that the button
  // did nothing but close.
  openMapAt(20, {25, 500, 0});
  ASSERT_TRUE(openRefill());
  EXPECT_EQ(text("Text_CurTiLiIsFull"), "当前能量已满");
  EXPECT_EQ(find("Text_CurTiLiIsFull")->getPosition(), eng::Vec2(0, 125));
  EXPECT_FALSE(shown("Text_NeedTime"));
  EXPECT_TRUE(shown("Btn_IsCostMoney/Text_113"));
  EXPECT_FALSE(shown("Btn_IsCostMoney/NeedMoney"));
  // -1 stands for a full bar, where nothing is counted down.
  EXPECT_EQ(panel()->getCountdown(), -1);
  ASSERT_TRUE(tap("Btn_IsCostMoney"));
  advance(0.1f);
  EXPECT_FALSE(panel()->hasLayout());
  EXPECT_EQ(diamonds(), 500);
}

TEST_F(StaminaRefill, APotionIsDrunkBelowAFullBarAndKeptAtOne) {
  openMapAt(20, {21, 0, 0});
  KLBaseDataCenter::SaveDaoJu("Mid_EnergyPotion", 2, true);
  ASSERT_TRUE(openRefill());
  EXPECT_EQ(text("EnergyPotionNum"), "2");
  EXPECT_EQ(text("Btn_BuyMidEnergyPotion/Text_promet1"), "+5");
  ASSERT_TRUE(tap("Btn_BuyMidEnergyPotion"));
  // 21 + 5 would be 26; the bar ends at 25 and the potion is used up all the same.
  EXPECT_EQ(stamina(), 25) << "clamped to the bar";
  EXPECT_EQ(owned("Mid_EnergyPotion"), 1);
  EXPECT_EQ(text("EnergyPotionNum"), "1");
  EXPECT_EQ(text("Text_CurTiLiIsFull"), "当前能量已满");
  EXPECT_EQ(text("Text_TiLi"), "21/25") << "the header counts the points in as they land";
  // The points are still flying, so the store must hold both the stamina and the potion count
  // before they land.
  relaunch();
  EXPECT_EQ(stamina(), 25);
  EXPECT_EQ(owned("Mid_EnergyPotion"), 1);
  advance(2.5f);
  EXPECT_EQ(text("Text_TiLi"), "25/25");

  // At a full bar a press only says so: the notice rises and goes 1.2 s later.
  ASSERT_TRUE(tap("Btn_BuyMidEnergyPotion"));
  EXPECT_TRUE(noticeShown());
  // Looked at 1.1 s and again 1.3 s after the press, on either side of the 1.2 s the notice lasts.
  advance(1.1f);
  EXPECT_TRUE(noticeShown());
  advance(0.2f);
  EXPECT_FALSE(noticeShown());
  EXPECT_EQ(owned("Mid_EnergyPotion"), 1) << "a potion went at a full bar";
}

TEST_F(StaminaRefill, ASecondTapWhileTheDrinkStillFliesDrinksNothing) {
  // From 10 stamina two potions would fit below the full bar and three are in stock, so only the
  // flight still under way can stop the second tap.
  openMapAt(20, {10, 0, 0});
  KLBaseDataCenter::SaveDaoJu("Mid_EnergyPotion", 3, true);
  ASSERT_TRUE(openRefill());
  ASSERT_TRUE(tap("Btn_BuyMidEnergyPotion"));
  ASSERT_TRUE(tap("Btn_BuyMidEnergyPotion"));
  // One drink of 5, not two. After the landing the next tap gives 20.
  EXPECT_EQ(stamina(), 15);
  EXPECT_EQ(owned("Mid_EnergyPotion"), 2);
  advance(2.5f);  // landed: the next tap is a drink of its own
  ASSERT_TRUE(tap("Btn_BuyMidEnergyPotion"));
  EXPECT_EQ(stamina(), 20);
  EXPECT_EQ(owned("Mid_EnergyPotion"), 1);
}

TEST_F(StaminaRefill, WithoutAPotionItsButtonBuysOne) {
  openMapAt(20, {10, 0, 0});
  ASSERT_TRUE(openRefill());
  EXPECT_EQ(text("Btn_BuyEnergyCrucible/Text_promet2"), "购买");
  EXPECT_FALSE(shown("EnergyCrucibleNum"));
  // With none in stock the same button opens the purchase of this potion instead of drinking, and
  // the stamina stays at 10.
  ASSERT_TRUE(tap("Btn_BuyEnergyCrucible"));
  advance(0.3f);
  ASSERT_NE(KLBuyDaoJuPanel::Instance, nullptr);
  EXPECT_TRUE(KLBuyDaoJuPanel::Instance->isShown());
  EXPECT_EQ(KLBuyDaoJuPanel::Instance->getKey(), "EnergyCrucible");
  EXPECT_EQ(stamina(), 10);
}

TEST_F(StaminaRefill, TheFullRefillWantsAHundredDiamonds) {
  const struct {
    int diamonds;
    bool refills;
  } cases[] = {{99, false}, {100, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.diamonds);
    SetUp();
    // 99 is one diamond short and 100 is the exact price, so the second case ends with none left.
    openMapAt(20, {3, c.diamonds, 0});
    ASSERT_TRUE(openRefill());
    ASSERT_TRUE(tap("Btn_IsCostMoney"));
    advance(0.3f);
    EXPECT_EQ(noMoneyShown(), !c.refills);
    EXPECT_EQ(stamina(), c.refills ? 25 : 3);
    EXPECT_EQ(diamonds(), c.refills ? 0 : 99);
    if (!c.refills) continue;
    EXPECT_EQ(panel()->getCountdown(), -1);
    EXPECT_EQ(text("Text_CurTiLiIsFull"), "当前能量已满");
    EXPECT_EQ(text("Text_TiLi"), "25/25");
    EXPECT_EQ(text("Text_JinKuai"), "0");
    // The refill also moves the stored start of the countdown to the present moment.
    EXPECT_DOUBLE_EQ(KLBaseDataCenter::GetTiLiCountDownTime(), kldata::yearSecondNow());
    relaunch();
    EXPECT_EQ(stamina(), 25);
    EXPECT_EQ(diamonds(), 0);
  }
  // A second press at the full bar only closes the panel.
  ASSERT_TRUE(tap("Btn_IsCostMoney"));
  advance(0.1f);
  EXPECT_FALSE(panel()->hasLayout());
  EXPECT_EQ(diamonds(), 0);
}

TEST_F(StaminaRefill, InAGameTheDrinkIsCreditedAtOnceAndTheRefillOpensForAStartWithoutStamina) {
  openGameAt(11, {2, 0, 0});
  // Given after the game has opened, because openGameAt() prepares the save anew.
  KLBaseDataCenter::SaveDaoJu("EnergyCrucible", 1, true);
  ASSERT_TRUE(restartFromPause());
  ASSERT_TRUE(tap("Btn_StartGame"));
  advance(0.3f);
  ASSERT_TRUE(shown("Btn_CloseNLBC"));
  ASSERT_TRUE(tap("Btn_BuyEnergyCrucible"));
  // Read right after the tap: there is no map here to show a flight, so the points must not wait
  // for one.
  EXPECT_EQ(stamina(), 25);
  EXPECT_EQ(owned("EnergyCrucible"), 0);
  ASSERT_TRUE(tap("Btn_CloseNLBC"));
  advance(0.1f);
  const KLGameScenePanelManger* before = game();
  // The level start panel is still there below the refill panel, so the start can be pressed again
  // without going back through the pause.
  ASSERT_TRUE(tap("Btn_StartGame"));
  frames(1);
  EXPECT_NE(game(), before);
  // The new game has taken its 5 stamina from the full bar: 25 - 5 = 20.
  EXPECT_EQ(stamina(), 20);
}

}  // namespace
}  // namespace gbtest
