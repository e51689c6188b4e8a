// The item shop: the list, the value packs, the purchase panel with its quantity and total,
// the success popup and the not-enough-diamonds panel. A purchase is stored whole when it is
// decided; on the map the icons then only show it arriving.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/script.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_buy_dao_ju_panel.h"
#include "game/panels/kl_buy_dao_no_money.h"
#include "game/panels/kl_buy_succ_panel.h"
#include "game/panels/kl_chao_zhi_li_bao_panel.h"
#include "tests/panels/panel_fixture.h"

namespace gbtest {
namespace {

// The openers wait for the panel's opening and then demand its widget without further waiting, so
// a panel that fails to open stops the test there.
class Shop : public PanelTest {
 protected:
  ::testing::AssertionResult openShop() {
    if (auto tapped = tap("Btn_Shop"); !tapped) return tapped;
    advance(0.3f);
    return waitFor("Button_114", 0);
  }
  ::testing::AssertionResult openPurchase(const std::string& item) {
    // The item's key is also the name of its row. It has to lead the path because every row has a
    // button of the same name.
    if (auto tapped = tap(item + "/Btn_OpenBuyDaoJuPanel"); !tapped) return tapped;
    advance(0.3f);
    return waitFor("Btn_BuyDaoJu", 0);
  }
  static KLBuyDaoJuPanel* purchase() { return KLBuyDaoJuPanel::Instance; }
  // The static is null as long as no such panel exists, so it is tested before the call.
  static bool popupShown() { return KLBuySuccPanel::Instance && KLBuySuccPanel::Instance->isShown(); }
  static bool noMoneyShown() { return KLBuyDaoNoMoney::Instance && KLBuyDaoNoMoney::Instance->isShown(); }
  // Icons flying on the map whose picture is that item's.
  static int flying(const std::string& item) {
    int n = 0;
    // An icon flies as a child of the map that holds a child named after the item. Icons are
    // counted and not pieces: three hammers bought together make one.
    for (eng::Node* child : map()->getChildren()) n += child->getChildByName(item) != nullptr;
    return n;
  }
};

TEST_F(Shop, TheListShowsSixItemsTopToBottomWithTheirPrices) {
  openMapAt(20, {25, 0, 0});
  ASSERT_TRUE(openShop());
  const struct {
    const char* item;
    const char* price;
  } rows[] = {{"Mid_EnergyPotion", "18"}, {"EnergyCrucible", "88"}, {"DaoJu_Hammer", "28"},
              {"CrossBomb", "48"},        {"Lollipop", "58"},       {"AddFiveStep", "48"}};
  eng::Node* list = find("ScrollView_4");
  ASSERT_NE(list, nullptr);
  // Asserted because the loop indexes the rows.
  ASSERT_EQ(list->getChildren().size(), 6u);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(rows[k].item);
    eng::Node* row = list->getChildren()[k];
    EXPECT_EQ(row->getName(), rows[k].item);
    // Rows stand 107 apart downwards: 595, 488, 381 and so on to 60.
    EXPECT_EQ(row->getPosition(), eng::Vec2(190, 595 - 107 * k));
    EXPECT_EQ(text(std::string(rows[k].item) + "/CostMoney"), rows[k].price);
  }
  EXPECT_EQ(text("DaoJu_Hammer/Text_296"), "幸运夹");

  // Every row leads to its item's purchase; the list closes by its cross.
  ASSERT_TRUE(openPurchase("Lollipop"));
  EXPECT_EQ(purchase()->getKey(), "Lollipop");
  EXPECT_EQ(text("Text_143"), "58");
  ASSERT_TRUE(tap("Btn_CloseBuyDaoJuPanel"));
  advance(0.1f);
  ASSERT_TRUE(tap("Button_114"));
  advance(0.1f);
  EXPECT_FALSE(shown("ScrollView_4"));
}

// The sixth row lies below the list's visible part, where the value-pack button is drawn: a
// scripted tap on it stops, and one on the row scrolled into view opens its purchase.
TEST_F(Shop, ARowClippedAwayByTheListIsNotTappedUntilItIsScrolledIntoView) {
  openMapAt(20, {25, 100, 0});
  ASSERT_TRUE(openShop());
  std::string error;
  auto steps = eng::platform::parseScript("wait 0.1\ntap AddFiveStep/Btn_OpenBuyDaoJuPanel", "shop.txt", error);
  ASSERT_TRUE(steps) << error;
  eng::platform::ScriptPlayer finger(std::move(*steps), director()->getAnimationInterval(), "shop.txt");
  for (int frame = 0; frame < 20 && !finger.done(); ++frame) {
    finger.beforeFrame(*director());
    frames(1);
  }
  ASSERT_TRUE(finger.failed());
  EXPECT_EQ(finger.error().rfind("shop.txt:2: \"AddFiveStep/Btn_OpenBuyDaoJuPanel\" is clipped away", 0), 0u)
      << finger.error();
  advance(0.3f);
  EXPECT_FALSE(KLChaoZhiLiBaoPanel::Instance && KLChaoZhiLiBaoPanel::Instance->isShown())
      << "the value packs opened under the finger";
  EXPECT_FALSE(purchase() && purchase()->isShown());

  // A finger pulls the list up by two rows: now the row can be reached.
  const eng::Vec2 from = eng::worldCentre(find("Lollipop"));
  touchBegan(from);
  for (int step = 1; step <= 10; ++step) {
    touchMoved(from + eng::Vec2(0, 22.0f * step));
    frames(1);
  }
  touchEnded(from + eng::Vec2(0, 220));
  advance(1);
  ASSERT_TRUE(openPurchase("AddFiveStep"));
  EXPECT_EQ(purchase()->getKey(), "AddFiveStep");
}

TEST_F(Shop, ThreeHammersCost84AndThe83rdDiamondIsNotEnough) {
  // 3 x 28 = 84, so the two cases lie on either side of the price.
  const struct {
    int diamonds;
    bool bought;
  } cases[] = {{83, false}, {84, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.diamonds);
    // Run again for each case, so that the second one opens its own map and does not go on among
    // the panels left by the first.
    SetUp();
    openMapAt(20, {25, c.diamonds, 0});
    // Compared as a difference below, so the test does not depend on the hammers the prepared save
    // already holds.
    const int before = owned("DaoJu_Hammer");
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(openPurchase("DaoJu_Hammer"));
    ASSERT_TRUE(tap("Btn_AddBuyDaoJuNum"));
    ASSERT_TRUE(tap("Btn_AddBuyDaoJuNum"));
    EXPECT_EQ(text("daoJuNumText"), "3");
    EXPECT_EQ(text("Text_143"), "84");
    ASSERT_TRUE(tap("Btn_BuyDaoJu"));
    advance(0.3f);
    // Exactly one of the two panels may answer a purchase.
    EXPECT_EQ(noMoneyShown(), !c.bought);
    EXPECT_EQ(popupShown(), c.bought);
    EXPECT_EQ(owned("DaoJu_Hammer"), before + (c.bought ? 3 : 0));
    EXPECT_EQ(diamonds(), c.bought ? 0 : 83);
    if (!c.bought) {
      // Despite its name, this button closes the notice about missing diamonds.
      ASSERT_TRUE(tap("Btn_CloseBuyDaoJuIsSuccPanel"));
      advance(0.1f);
      EXPECT_FALSE(noMoneyShown());
      EXPECT_TRUE(purchase()->isShown()) << "the purchase panel went with the notice";
      continue;
    }
    EXPECT_EQ(text("Text_BuyDaoJuNum"), "3");
    EXPECT_EQ(flying("DaoJu_Hammer"), 1);
    // The store is already at 0 here while the header still shows 84. The header follows only when
    // the icon lands.
    EXPECT_EQ(text("Text_JinKuai"), "84") << "the header took the diamonds before the icon landed";
    // Done while the icon is still in flight, so a purchase that was stored only on landing would
    // be lost here.
    relaunch();
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(owned("DaoJu_Hammer"), before + 3);
    advance(2.5f);
    EXPECT_EQ(text("Text_JinKuai"), "0");
    // The landing may only bring the header up to date. Taking the price a second time would show
    // here.
    EXPECT_EQ(diamonds(), 0) << "the landing took the diamonds again";
    ASSERT_TRUE(tap("Btn_isPaySucc"));
    advance(0.1f);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(purchase()->isShown());
  }
}

TEST_F(Shop, TheQuantityStaysBetweenOneAndTen) {
  // With no diamonds at all the quantity can still be raised; the purse matters only at the buy
  // button.
  openMapAt(20, {25, 0, 0});
  ASSERT_TRUE(openShop());
  ASSERT_TRUE(openPurchase("CrossBomb"));
  ASSERT_TRUE(tap("Btn_ReduceBuyDaoJuNum"));
  EXPECT_EQ(purchase()->getCount(), 1);
  // Twelve presses from 1 would give 13, so the last three must be ignored. The total stops at 10
  // x 48 = 480.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(tap("Btn_AddBuyDaoJuNum"));
  EXPECT_EQ(purchase()->getCount(), 10);
  EXPECT_EQ(text("daoJuNumText"), "10");
  EXPECT_EQ(text("Text_143"), "480");
  // Reopened, it starts at one again.
  ASSERT_TRUE(tap("Btn_CloseBuyDaoJuPanel"));
  advance(0.1f);
  ASSERT_TRUE(openPurchase("CrossBomb"));
  EXPECT_EQ(purchase()->getCount(), 1);
}

TEST_F(Shop, AFastDoubleBuyBuysOnce) {
  // 100 diamonds would pay for three hammers, so the second press cannot be refused for lack of
  // them.
  openMapAt(20, {25, 100, 0});
  ASSERT_TRUE(openShop());
  ASSERT_TRUE(openPurchase("DaoJu_Hammer"));
  ASSERT_TRUE(tap("Btn_BuyDaoJu"));
  ASSERT_TRUE(tap("Btn_BuyDaoJu"));
  // Goes straight to the panel's method, past the popup and the button, so the guard has to be in
  // the purchase itself.
  purchase()->ClickBuyDaoJuIsSucc();  // a second press that reached the panel all the same
  EXPECT_EQ(owned("DaoJu_Hammer"), 1);
  // One price of 28 taken from 100. The later purchase brings it to 72 - 28 = 44, which shows that
  // the guard is lifted again.
  EXPECT_EQ(diamonds(), 72);
  // Once the popup is closed the next purchase is one of its own.
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_isPaySucc"));
  advance(0.1f);
  ASSERT_TRUE(tap("Btn_BuyDaoJu"));
  EXPECT_EQ(owned("DaoJu_Hammer"), 2);
  EXPECT_EQ(diamonds(), 44);
}

TEST_F(Shop, TheValuePacksShowTheirContentsAndWorthAndTwoPacksBringTwiceOfEach) {
  openMapAt(20, {25, 1000, 0});
  ASSERT_TRUE(openShop());
  ASSERT_TRUE(tap("Btn_OpenCZLB"));
  advance(0.3f);
  // The first pack holds 12 small and 5 big potions and an empty third slot.
  EXPECT_EQ(text("CaoZhiLiBao1/LiBaoName"), "体力包");
  EXPECT_EQ(text("CaoZhiLiBao1/LiBao_Money"), "320");
  EXPECT_EQ(text("CaoZhiLiBao1/LiBao_Iteam1/BitmapFontLabel_2"), "x12");
  EXPECT_EQ(text("CaoZhiLiBao1/LiBao_Iteam2/BitmapFontLabel_2"), "x5");
  EXPECT_FALSE(shown("CaoZhiLiBao1/LiBao_Iteam3"));
  EXPECT_FALSE(shown("CaoZhiLiBao1/Image_396"));
  // What the contents cost when bought singly: 216 + 440 = 656, against the pack's 320. The second
  // pack comes to 140 + 240 + 290 = 670.
  EXPECT_EQ(text("CaoZhiLiBao1/LiBao_RealityMoney"), std::to_string(12 * 18 + 5 * 88));
  EXPECT_TRUE(shown("CaoZhiLiBao2/LiBao_Iteam3"));
  EXPECT_TRUE(shown("CaoZhiLiBao2/Image_396"));
  EXPECT_EQ(text("CaoZhiLiBao2/LiBao_RealityMoney"), std::to_string(5 * 28 + 5 * 48 + 5 * 58));
  EXPECT_FALSE(shown("NoLiBaoPromet"));

  ASSERT_TRUE(tap("CaoZhiLiBao1/Btn_BuyLiBao"));
  advance(0.3f);
  ASSERT_TRUE(purchase()->isShown());
  EXPECT_EQ(purchase()->getKey(), "I_shop_daojubao");
  // Two packs: 2 x 320 = 640 leaves 360 of 1000, and each content doubles, 12 to 24 and 5 to 10.
  ASSERT_TRUE(tap("Btn_AddBuyDaoJuNum"));
  EXPECT_EQ(text("Text_143"), "640");
  ASSERT_TRUE(tap("Btn_BuyDaoJu"));
  EXPECT_EQ(owned("Mid_EnergyPotion"), 24);
  EXPECT_EQ(owned("EnergyCrucible"), 10);
  EXPECT_EQ(diamonds(), 360);
  EXPECT_EQ(flying("I_shop_daojubao"), 2) << "an icon flies for each filled slot, and only for those";
  EXPECT_EQ(text("Text_BuyDaoJuNum"), "2");
}

TEST_F(Shop, WhatIsNotForSaleOpensNothingAndCostsNothing) {
  openMapAt(20, {25, 500, 0});
  // Keys a row or a block could carry: unknown, empty, or a row priced at nothing.
  for (const char* key : {"", "Nothing", "DaoJu_AddThreeStep", "UI_DaoJu_tongsexiao"}) {
    SCOPED_TRACE(key);
    // The count so far is kept because the log runs on through the loop; each key must add exactly
    // one line.
    const int logged = logsMentioning("not for sale");
    map()->OpenBuyDaoJuPanel(key);
    advance(0.1f);
    EXPECT_FALSE(purchase()->hasLayout());
    EXPECT_EQ(logsMentioning("not for sale"), logged + 1);
    // Pressing buy with no panel open must not fall back on an earlier key or price. The 500
    // diamonds would show it.
    purchase()->ClickBuyDaoJuIsSucc();
  }
  EXPECT_EQ(diamonds(), 500);
  EXPECT_EQ(owned("DaoJu_AddThreeStep"), 0);
}

TEST_F(Shop, InAGameThePurchaseTakesTheDiamondsAtOnceAndItsPopupShowsThere) {
  // The shop of the game: the refill panel's buy button, for a stage started short of stamina.
  openGameAt(11, {2, 100, 0});
  ASSERT_TRUE(restartFromPause());
  ASSERT_TRUE(tap("Btn_StartGame"));
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_BuyEnergyCrucible"));
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_BuyDaoJu"));
  // 100 - 88 = 12, read before any time has passed: in a game there is no map for an icon to fly
  // over.
  EXPECT_EQ(diamonds(), 12);
  EXPECT_EQ(owned("EnergyCrucible"), 1);
  ASSERT_NE(KLBuySuccPanel::Instance, nullptr);
  EXPECT_TRUE(popupShown());
  // The popup must hang on the scene that is running, as there is no map here to carry it.
  EXPECT_EQ(KLBuySuccPanel::Instance->getParent(), game()) << "the popup is not the game's own";
  advance(0.3f);
  ASSERT_TRUE(tap("Btn_isPaySucc"));
  advance(0.1f);
  EXPECT_EQ(text("EnergyCrucibleNum"), "1") << "the refill panel below does not show the potion bought";
  // The purchase panel is still open below the popup. The 12 diamonds left do not pay for another
  // 88, so this press must bring the notice and take nothing.
  ASSERT_TRUE(tap("Btn_BuyDaoJu"));
  advance(0.3f);
  EXPECT_TRUE(noMoneyShown());
  EXPECT_EQ(diamonds(), 12);
}

}  // namespace
}  // namespace gbtest
