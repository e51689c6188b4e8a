// The star exchange: the bar, the two numbers and the stars missing against
// the current rung, the claim only once the stars reach it (paid at the
// press, shown flying to the menu, the panel on to the next rung), and the
// end of the ladder.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/loading_bar.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_star_exchange_manger.h"
#include "tests/daily/daily_fixture.h"

namespace gbtest {
namespace {

// The tests set the star total and the number of rungs already received, then read the panel's
// widgets. The number received picks the current rung: 0 means 50 stars, 1 means 75, 2 means 100.
class StarExchange : public DailyTest {
 protected:
  // Both counters are written straight to the store before the map opens, so a case can have any
  // star total without passing stages. A failed assertion here only leaves this helper, and the
  // calling test runs on.
  void openExchange(int stars, int rungsReceived) {
    KLBaseDataCenter::init();
    put("CurAllStarNum", stars);
    put("ReceiveStarExchangeNum", rungsReceived);
    mapReady();
    press("Btn_StarExchange");
    ASSERT_TRUE(find("MainUI_StarExchange/Btn_CloseStarExchange"));
  }
  static eng::Node* panel() { return KLStarExchangeManger::getInstance()->getLayout(); }
  static float bar() { return panel()->getChildByName<eng::ui::LoadingBar*>("LB_GetStar")->getPercent(); }
  static bool canClaim() { return active(panel(), "Btn_GetJiangLi"); }
};

TEST_F(StarExchange, TheBarAndTheNumbersShowTheStarsAgainstTheRung) {
  // With 60 stars against 75 the bar is at 60 / 75 = 80 percent and 15 are missing. Stars beyond
  // the rung are capped: 400 against 100 gives 100 percent and 0 missing, not 400 and -300.
  const struct {
    int stars, received;
    float percent;
    const char *total, *missing, *reward, *amount;
    bool claim;
  } cases[] = {
      {60, 1, 80, "60/75", "15", "DaoJu_Hammer.png", "x2", false},
      {74, 1, 98, "74/75", "1", "DaoJu_Hammer.png", "x2", false},  // the whole part of 98.67
      {400, 2, 100, "400/100", "0", "Mid_EnergyPotion.png", "x2", true},
      {0, 0, 0, "0/50", "50", "AddFiveStep.png", "x2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    // Each case starts from a new launch. The save outlives it, which is why openExchange writes
    // both counters every time.
    SetUp();
    openExchange(c.stars, c.received);
    EXPECT_FLOAT_EQ(bar(), c.percent);
    EXPECT_EQ(text("LB_GetStar/Text_4"), c.total);
    EXPECT_EQ(text("Text_NeedStarPrompt/Text_6"), c.missing);
    EXPECT_EQ(pictureOf(panel(), "DaoJuImage"), c.reward);
    EXPECT_EQ(bmText("MainUI_StarExchange/DaoJuNum"), c.amount);
    EXPECT_FALSE(text("MainUI_StarExchange/DaoJuIntroduce").empty());
    EXPECT_EQ(canClaim(), c.claim);
  }
}

TEST_F(StarExchange, AClaimPaysTheRungOnceAndMovesOnToTheNext) {
  // Exactly the 75 stars of the second rung: reaching the number is enough.
  openExchange(75, 1);
  ASSERT_TRUE(canClaim());
  EXPECT_FLOAT_EQ(bar(), 100);
  clearSounds();
  press("MainUI_StarExchange/Btn_GetJiangLi");
  EXPECT_EQ(intOnDisk("DaoJu_Hammer_Num"), 2) << "paid when claimed";
  EXPECT_EQ(intOnDisk("ReceiveStarExchangeNum"), 2);
  EXPECT_EQ(clicks(), 1);
  // The flying picture shows the amount paid.
  eng::Node* flying = find("DaoJu_Hammer");
  // The amount is a sibling of the picture, so it is looked up through the parent. It has no "x"
  // in front, unlike the panel's own label.
  ASSERT_TRUE(flying && flying->getParent());
  auto* amount = flying->getParent()->getChildByName<eng::ui::TextBMFont*>("BitmapFontLabel_2");
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->getString(), "2");

  // The panel has moved on without being reopened. A claim spends no stars: the same 75 now count
  // towards 100, leaving 25 missing.
  EXPECT_EQ(text("LB_GetStar/Text_4"), "75/100");
  EXPECT_EQ(text("Text_NeedStarPrompt/Text_6"), "25");
  EXPECT_EQ(pictureOf(panel(), "DaoJuImage"), "Mid_EnergyPotion.png");
  EXPECT_FALSE(canClaim());
  EXPECT_EQ(text("Image_5/Text_StarExchange"), "75/100") << "the map's label";

  // Called directly, past the inactive button, to show that the handler itself refuses a claim at
  // 75 of 100 stars.
  KLStarExchangeManger::getInstance()->ClickBtn_GetJiangLi();
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("DaoJu_Hammer"), 2);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("Mid_EnergyPotion"), 0) << "claimed short of the stars";
  EXPECT_EQ(stored("ReceiveStarExchangeNum"), 2);

  press("MainUI_StarExchange/Btn_CloseStarExchange");
  advance(0.1f);
  EXPECT_FALSE(KLStarExchangeManger::getInstance()->hasLayout());
}

TEST_F(StarExchange, PastTheLastRungOnlyTheStarsAreShown) {
  // With 14 rungs received there is no next one, so the label is the bare total with no "/" and
  // the bar stays full.
  openExchange(360, 14);
  EXPECT_FLOAT_EQ(bar(), 100);
  EXPECT_EQ(text("LB_GetStar/Text_4"), "360");
  EXPECT_FALSE(shownBelow(panel(), "Text_NeedStarPrompt"));
  EXPECT_FALSE(shownBelow(panel(), "DaoJuImage"));
  EXPECT_FALSE(shownBelow(panel(), "DaoJuNum"));
  EXPECT_FALSE(canClaim());
  // The direct call must not push the count to 15.
  KLStarExchangeManger::getInstance()->ClickBtn_GetJiangLi();
  EXPECT_EQ(stored("ReceiveStarExchangeNum"), 14);
}

}  // namespace
}  // namespace gbtest
