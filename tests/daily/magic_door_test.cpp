// The magic door panel: the time left and the bar from the stored win time
// and the clock (also after a minimised window), the price, the door opening
// when its wait ends or for diamonds paid at the press, too few diamonds,
// the wait ending while both the panel and the map watch it (recorded and
// opened once), and a panel with no door left to wait for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/services/clock.h"
#include "engine/ui/loading_bar.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/year_clock.h"
#include "game/map/kl_app_delegate.h"
#include "game/panels/kl_magic_door.h"
#include "tests/daily/daily_fixture.h"

namespace gbtest {
namespace {

class MagicDoor : public DailyTest {
 protected:
  // The stage before door `door` won `secondsAgo` ago; the doors before it passed.
  void waitingAt(int door, double secondsAgo) {
    pass(KLBaseDataCenter::GetMagicDoorStage(door));
    put("CurMagicPassNum", door);
    store().setDoubleForKey("MagicDoorWorkTime", kldata::yearSecondNow() - secondsAgo);
  }
  void openDoor(int door) {
    mapReady();
    press("MagicDoor_" + std::to_string(door + 1) + "/OpenMagicDoorPanel");
    ASSERT_TRUE(find("MainUI_MagicDoor/Btn_SureUnlock"));
  }
  static eng::Node* panel() { return KLMagicDoor::getInstance()->getLayout(); }
  static float bar() { return panel()->getChildByName<eng::ui::LoadingBar*>("MagicLoadingBar")->getPercent(); }
  static std::string timeLeft() { return bmText("MainUI_MagicDoor/PassMagicCountDownTime"); }
  static bool panelShown() { return KLMagicDoor::getInstance()->isShown(); }
  static int doorsPassed() { return stored("CurMagicPassNum"); }
  // Unlock pictures on the map.
  static int unlocks() {
    int n = 0;
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
      if (node->getName() == "I_normal_jiesuo") ++n;
      for (eng::Node* child : node->getChildren()) walk(child);
    };
    walk(director()->getRunningScene());
    return n;
  }
  // The clock and the frames for that long; the most unlock pictures shown at once.
  static int liveCountingUnlocks(int seconds) {
    int most = 0;
    for (int s = 0; s < seconds; ++s) {
      eng::clock::advance(1);
      for (int f = 0; f < 60; ++f) {
        frames(1);
        most = std::max(most, unlocks());
      }
    }
    return most;
  }

  Hosted<MapPanel::GuanKa> levelStart;
  Hosted<MapPanel::BuyDaoNoMoney> tooFewDiamonds;
};

TEST_F(MagicDoor, TheBarAndTheClockShowTheWaitLeftAndTheButtonThePrice) {
  const struct {
    int door;
    double waited;
    float percent;
    const char *left, *price;
  } cases[] = {
      {0, 3600, 50, "01:00:00", "x5"},
      {0, 7199, 0, "00:00:01", "x5"},  // the whole part of 0.01
      {1, 8100, 25, "00:45:00", "x15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    SetUp();
    waitingAt(c.door, c.waited);
    openDoor(c.door);
    EXPECT_FLOAT_EQ(bar(), c.percent);
    EXPECT_EQ(timeLeft(), c.left);
    EXPECT_EQ(text("Btn_SureUnlock/UnlockNeedMoney"), c.price);
  }
}

TEST_F(MagicDoor, TheWaitFollowsTheClockAcrossAMinimisedWindow) {
  waitingAt(0, 3600);
  openDoor(0);
  live(2);
  EXPECT_EQ(timeLeft(), "00:59:58");
  KLAppDelegate app;
  app.applicationDidEnterBackground();
  eng::clock::advance(1800);
  frames(60);
  app.applicationWillEnterForeground();
  advance(1.1f);
  EXPECT_EQ(timeLeft(), "00:29:58");
  EXPECT_FLOAT_EQ(bar(), 24);
}

TEST_F(MagicDoor, AtZeroTheNextTickOpensTheDoorAndTheGuideWalksOn) {
  waitingAt(0, 7199.5);
  openDoor(0);
  EXPECT_EQ(timeLeft(), "00:00:00");
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(doorsPassed(), 0);
  live(1);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(doorsPassed(), 1);
  EXPECT_EQ(unlocks(), 1);
  advance(3.0f);
  EXPECT_EQ(guide()->getPosition(), guideOn(40));
  ASSERT_EQ(opened(MapPanel::GuanKa).size(), 1u);
  EXPECT_EQ(opened(MapPanel::GuanKa)[0].stage, 40);
}

TEST_F(MagicDoor, DiamondsOpenItAtThePriceAndTooFewSpendNothing) {
  waitingAt(0, 600);
  put("ZuanShiNum", 4);
  openDoor(0);
  press("MainUI_MagicDoor/Btn_SureUnlock");
  EXPECT_EQ(opened(MapPanel::BuyDaoNoMoney).size(), 1u) << "the not-enough-diamonds panel";
  EXPECT_EQ(stored("ZuanShiNum"), 4);
  EXPECT_EQ(doorsPassed(), 0);
  EXPECT_TRUE(panelShown());
  KLRecordingPanel<MapPanel::BuyDaoNoMoney>::Instance->close();  // it covers the door panel
  advance(0.1f);

  put("ZuanShiNum", 5);
  clearSounds();
  press("MainUI_MagicDoor/Btn_SureUnlock");
  EXPECT_EQ(intOnDisk("ZuanShiNum"), 0) << "taken when decided, with the door in one flush";
  EXPECT_EQ(intOnDisk("CurMagicPassNum"), 1);
  EXPECT_EQ(clicks(), 1);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(unlocks(), 1);
  EXPECT_EQ(text("Text_JinKuai"), "5") << "the header takes the diamonds when the icon lands";
  advance(2.0f);
  EXPECT_EQ(text("Text_JinKuai"), "0");
  EXPECT_EQ(unlocks(), 0) << "the unlock picture stayed";
  advance(1.0f);
  EXPECT_EQ(guide()->getPosition(), guideOn(40));
  EXPECT_EQ(opened(MapPanel::GuanKa).size(), 1u);
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), 0);
}

TEST_F(MagicDoor, AWaitEndingWhileThePanelAndTheMapWatchOpensTheDoorOnce) {
  // The panel's tick and the map's watch fall at different points of a second.
  int day = 10;
  for (float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
    SCOPED_TRACE(phase);
    SetUp();
    // The same save again, a day later: never back behind what it has seen.
    eng::clock::setLocal(2026, 3, day++, 12, 0, 0);
    waitingAt(0, 7200 - 3);
    mapReady();
    advance(phase);
    press("MagicDoor_1/OpenMagicDoorPanel");
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(liveCountingUnlocks(5), 1);
    EXPECT_EQ(doorsPassed(), 1);
    EXPECT_FALSE(panelShown());
    advance(3.0f);
    EXPECT_EQ(opened(MapPanel::GuanKa).size(), 1u);
    EXPECT_EQ(doorsPassed(), 1);
  }
}

TEST_F(MagicDoor, WithNoDoorLeftToWaitForThePanelOnlyCloses) {
  pass(100);
  put("CurMagicPassNum", 2);  // both doors passed: a door of no time and no price
  mapReady();
  map()->OpenMagicDoorPanel();
  advance(0.1f);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(doorsPassed(), 2);
  EXPECT_EQ(unlocks(), 0);
  advance(3.0f);
  EXPECT_TRUE(opened(MapPanel::GuanKa).empty()) << "the guide walked on from nowhere";
}

}  // namespace
}  // namespace gbtest
