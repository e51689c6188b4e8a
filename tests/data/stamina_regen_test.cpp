// The count the map's header and the stamina refill panel run on.
#include "game/data/stamina_regen.h"
#include "game/data/game_constants.h"
#include "game/data/year_clock.h"
#include "save_fixture.h"

namespace {

using kldata::StaminaRegen;

// Stamina `stored`, its last point counted `baseAgo` seconds ago.
void storeBar(int stored, double baseAgo) {
  KLBaseDataCenter::saveDataByKeyValue("LifeCurValue", std::to_string(stored));
  KLBaseDataCenter::SaveTiLiCountDownTime(kldata::yearSecondNow() - baseAgo);
}

TEST_F(SaveFixture, TheCountMovesWithTheClockAndAsksTheStoreWhenAPointIsDue) {
  eng::clock::setLocal(2026, 5, 4, 12, 0, 0);
  storeBar(20, 1900);
  StaminaRegen regen;
  // read() takes the stamina from the save after crediting the points due; tick() then follows the
  // clock with the values read and returns false when read() is needed again.
  regen.read();
  EXPECT_EQ(regen.stamina(), 23);
  EXPECT_EQ(regen.toNextPoint(), 500);
  // 25 - 23 = 2 points are missing, the first due in 500 s and the second 600 s later.
  EXPECT_EQ(regen.toFull(), 600 + 500);

  eng::clock::advance(1);
  ASSERT_TRUE(regen.tick());
  EXPECT_EQ(regen.toNextPoint(), 499);
  EXPECT_EQ(regen.toFull(), 1099);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 23) << "a tick leaves the store alone";

  eng::clock::advance(499);
  EXPECT_FALSE(regen.tick()) << "the point is due";
  regen.read();
  EXPECT_EQ(regen.stamina(), 24);
  EXPECT_EQ(regen.toNextPoint(), 600);
  EXPECT_EQ(regen.toFull(), 600);
}

TEST_F(SaveFixture, AClockSetBackADayMakesTheCountReadTheStoreAgain) {
  eng::clock::setLocal(2026, 5, 4, 12, 0, 0);
  storeBar(20, 100);
  StaminaRegen regen;
  regen.read();
  ASSERT_EQ(regen.toNextPoint(), 500);
  // This is 25 hours back, more than the day within which a step back leaves the count standing,
  // so tick() must ask for a new read.
  eng::clock::setLocal(2026, 5, 3, 11, 0, 0);
  EXPECT_FALSE(regen.tick());
}

TEST_F(SaveFixture, AFullBarHasNoCount) {
  struct Case {
    int stored;
    int stamina;
  } const cases[] = {{kStaminaCap, kStaminaCap}, {kStaminaCap + 5, kStaminaCap + 5}};
  // Stamina above the cap is shown as stored, not cut down to it, and counts as full.
  for (const Case& c : cases) {
    storeBar(c.stored, 0);
    StaminaRegen regen;
    regen.read();
    EXPECT_TRUE(regen.isFull()) << c.stored;
    EXPECT_EQ(regen.stamina(), c.stamina) << c.stored;
    EXPECT_EQ(regen.toNextPoint(), -1) << c.stored;
    EXPECT_EQ(regen.toFull(), -1) << c.stored;
  }
  // Enough time for every missing point fills the bar on the read.
  storeBar(10, 15 * kStaminaSecondsPerPoint);
  StaminaRegen regen;
  regen.read();
  EXPECT_TRUE(regen.isFull());
  EXPECT_EQ(regen.stamina(), kStaminaCap);
}

TEST_F(SaveFixture, SpendingFromAFullBarStartsTheNextPointNow) {
  eng::clock::setLocal(2026, 5, 4, 12, 0, 0);
  storeBar(kStaminaCap, 99999);
  // The base is 99999 s old; spending from a full bar has to move it to now, or the next read
  // would refill the bar at once.
  kldata::spendStamina(kStageStaminaCost);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), kStaminaCap - kStageStaminaCost);
  StaminaRegen regen;
  regen.read();
  EXPECT_EQ(regen.toNextPoint(), kStaminaSecondsPerPoint);

  // From a bar that was not full the count runs on.
  eng::clock::advance(100);
  // The base stays where it was, so the 100 s already waited count toward the next point.
  kldata::spendStamina(kStageStaminaCost);
  regen.read();
  EXPECT_EQ(regen.stamina(), kStaminaCap - 2 * kStageStaminaCost);
  EXPECT_EQ(regen.toNextPoint(), kStaminaSecondsPerPoint - 100);
}

}  // namespace
