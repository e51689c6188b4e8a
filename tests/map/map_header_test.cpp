// The header and the main buttons: stamina and its countdown from the
// clock (full, counting, spent, after a long minimise, from a damaged save),
// the task countdown through midnight to the end of the task days, the star
// label and the pulses.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/clock.h"
#include "engine/ui/button.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/data/year_clock.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_map_manager.h"
#include "tests/map/map_fixture.h"

namespace gbtest {
namespace {

class MapHeader : public MapTest {
 protected:
  // Stored stamina with a regeneration base some seconds back.
  static void stamina(int stored, double baseSecondsAgo) {
    KLBaseDataCenter::init();
    // Written by key so that counts outside the bar, such as -7 or 30, can be stored. A base 100 s
    // back leaves 500 of the 600 s to the next point.
    KLBaseDataCenter::saveDataByKeyValue("LifeCurValue", std::to_string(stored));
    KLBaseDataCenter::SaveTiLiCountDownTime(kldata::yearSecondNow() - baseSecondsAgo);
  }
  // Builds the expected text with KLStringManger, so the tests compare times and not wording.
  static std::string countdown(int minutes, int seconds) {
    TimeData left;
    left.minutes = minutes;
    left.seconds = seconds;
    return KLStringManger::AddTiLiCountDownTime(left);
  }
  static std::string shownCountdown() { return text("Text_TiLIPrompt"); }
  // Any running action counts as a pulse. The button must be on show.
  static bool pulsing(const std::string& button) { return find(button)->getNumberOfRunningActions() > 0; }
};

TEST_F(MapHeader, AFullBarShowsNoCountdown) {
  KLBaseDataCenter::init();
  KLBaseDataCenter::setZuanShiNum(12, true);
  KLBaseDataCenter::setJinBiNum(3400, true);
  openMap();
  advance(0.2f);
  EXPECT_EQ(text("Text_TiLi"), "25/25");
  EXPECT_FALSE(find("Text_TiLIPrompt"));
  EXPECT_EQ(text("Text_JinKuai"), "12");
  EXPECT_EQ(text("Text_"), "3400");
}

TEST_F(MapHeader, TheCountdownRunsOnTheClockAndTheNextPointComesAfterTenMinutes) {
  stamina(20, 100);  // 500 s to the next point
  openMap();
  advance(0.2f);
  EXPECT_EQ(text("Text_TiLi"), "20/25");
  EXPECT_EQ(shownCountdown(), countdown(8, 20));
  live(1);
  EXPECT_EQ(shownCountdown(), countdown(8, 19));
  // After live(1) 499 s are left; the jump brings that to 2 and the next live(1) to 1. The point
  // then falls exactly at 600 s, so the new base equals the present second and a full ten minutes
  // show again.
  eng::clock::advance(497);
  live(1);
  EXPECT_EQ(shownCountdown(), countdown(0, 1));
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 20);
  live(1);
  EXPECT_EQ(text("Text_TiLi"), "21/25");
  EXPECT_EQ(shownCountdown(), countdown(10, 0));
  EXPECT_EQ(intOnDisk("LifeCurValue"), 21);
  EXPECT_DOUBLE_EQ(doubleOnDisk("LastTiLiCountDownTime"), kldata::yearSecondNow()) << "the point and its base apart";
}

TEST_F(MapHeader, SpendingFromAFullBarStartsTheTenMinutesThen) {
  openMap();
  advance(1.0f);
  auto* handler = KLMapManager::create();
  auto* button = eng::ui::Button::create("UI_Btn_plus.png", "", "", eng::ui::TextureResType::PLIST);
  // The press goes straight to the handler, which picks the action, spending 5 stamina, by this
  // name.
  button->setName("ReduceTiLi");
  handler->addChild(button);
  handler->ClickSomeBtn(button);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 20);
  // While the bar is full no time counts. The base has to move to the moment of spending, or
  // points would be due for the time before it.
  EXPECT_DOUBLE_EQ(KLBaseDataCenter::GetTiLiCountDownTime(), kldata::yearSecondNow());
  EXPECT_EQ(text("Text_TiLi"), "20/25");
  EXPECT_EQ(shownCountdown(), countdown(10, 0));
  live(1);
  EXPECT_EQ(shownCountdown(), countdown(9, 59));
}

TEST_F(MapHeader, AfterTwoHoursMinimisedEveryCountdownShowsWhatTheClockSays) {
  pass(39);  // the task days run from stage 5 on, the first door stands
  KLBaseDataCenter::SaveMagicCountDownTime();
  stamina(10, 0);
  openMap();
  advance(1.0f);
  ASSERT_EQ(text("Text_TiLi"), "10/25");
  ASSERT_EQ(text("Text_TaskSurplusTime"), "12:00:00");

  KLAppDelegate app;
  app.applicationDidEnterBackground();
  eng::clock::advance(2 * 3600);
  frames(120);  // a minimised window gets no frames; paused, these would change nothing
  EXPECT_EQ(text("Text_TiLi"), "10/25");
  app.applicationWillEnterForeground();
  // Frames only, the clock stands still: a single one-second tick has to catch up. 7200 s at 600 s
  // a point give 12 points with nothing over, so 10 becomes 22 and a full ten minutes are left.
  advance(1.1f);
  EXPECT_EQ(text("Text_TiLi"), "22/25") << "twelve points in two hours";
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 22);
  EXPECT_EQ(shownCountdown(), countdown(10, 0));
  EXPECT_EQ(text("Text_TaskSurplusTime"), "10:00:00");
  EXPECT_EQ(KLBaseDataCenter::loadDataByKey("CurMagicPassNum"), 1) << "the door's two hours are over";
}

TEST_F(MapHeader, ADamagedStaminaIsShownWithinTheBarAndRegeneratesFromThere) {
  // Five hours are 30 points. Counted from -7 they would reach 23, counted from an empty bar they
  // fill it, and the first row expects 25. A count above the bar is shown as 25 but stays 30 in
  // the save.
  const struct {
    int stored;
    double awaySeconds;
    const char* shown;
    int storedAfter;
  } cases[] = {
      {-7, 5 * 3600, "25/25", 25},  // a long absence fills the bar from any count
      {-7, 0, "0/25", 0},
      {30, 0, "25/25", 30},         // full: nothing to count, nothing written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    SetUp();
    stamina(c.stored, c.awaySeconds);
    openMap();
    advance(0.2f);
    EXPECT_EQ(text("Text_TiLi"), c.shown);
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), c.storedAfter);
    EXPECT_EQ(find("Text_TiLIPrompt") != nullptr, c.storedAfter < 25);
  }
}

TEST_F(MapHeader, TheTaskCountdownTurnsAtMidnightAndEndsWithTheSeventhDay) {
  pass(5);
  openMap();
  advance(0.2f);
  ASSERT_TRUE(find("Btn_Task"));
  EXPECT_EQ(text("Text_TaskSurplusTime"), "12:00:00");
  // The test clock starts at noon, so this leaves 2 s to midnight and the next live(1) leaves one.
  eng::clock::advance(12 * 3600 - 2);
  live(1);
  EXPECT_EQ(text("Text_TaskSurplusTime"), "00:00:01");
  live(1);
  EXPECT_EQ(text("Text_TaskSurplusTime"), "00:00:00") << "midnight";
  live(1);
  EXPECT_EQ(text("Text_TaskSurplusTime"), "23:59:59");
  ASSERT_TRUE(find("Btn_Task")) << "the second task day";

  // It is one second into the second day. Six days less 3 s lead to 23:59:58 on the seventh; the
  // first live(1) reaches its last second, the next one midnight.
  eng::clock::advance(6 * 86400 - 3);  // the last second of the seventh day
  live(1);
  EXPECT_TRUE(find("Btn_Task"));
  live(1);
  EXPECT_FALSE(find("Btn_Task")) << "the task days are over";
  EXPECT_FALSE(find("TaskTimeKuang"));
}

TEST_F(MapHeader, TheStarLabelAndThePulsesShowWhatThereIsToClaim) {
  openMap();
  advance(0.4f);
  EXPECT_EQ(text("Text_StarExchange"), "0/50");
  EXPECT_FALSE(pulsing("Btn_StarExchange"));
  EXPECT_FALSE(find("Btn_StarExchange/Image_Badge")) << "a red dot with nothing to claim";
  EXPECT_TRUE(pulsing("Btn_Shop"));
  EXPECT_TRUE(pulsing("Btn_MainSignIn")) << "not signed in today";

  SetUp();
  pass(20);  // 60 stars
  openMap();
  advance(0.4f);
  EXPECT_EQ(text("Text_StarExchange"), "60/50");
  EXPECT_TRUE(pulsing("Btn_StarExchange"));
  EXPECT_TRUE(find("Btn_StarExchange/Image_Badge"));

  SetUp();
  // The 60 stars are still in the save. With no reward left there is no next price, so the label
  // drops the "/50" and shows the stars alone.
  KLBaseDataCenter::saveDataByKeyValue("ReceiveStarExchangeNum", "14");  // every reward taken
  openMap();
  advance(0.4f);
  EXPECT_EQ(text("Text_StarExchange"), "60");
  EXPECT_FALSE(pulsing("Btn_StarExchange"));
  EXPECT_FALSE(find("Btn_StarExchange/Image_Badge"));
}

}  // namespace
}  // namespace gbtest
