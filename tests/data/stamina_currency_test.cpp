/*
 * Checks how stamina grows with time and how spending, currencies and item counts change the save.
 * The regeneration tests store a stamina count and a base, the year-second at which the last point
 * was counted, then call GetAddTiLiTime, which credits the points due, moves the base and returns
 * the seconds to the next point, or -1. Both entries are shared state, so a case writes its own
 * before the call. The later tests show which counters are bounded and which may go below zero.
 */
#include <cmath>
#include <limits>

#include "game/data/year_clock.h"
#include "save_fixture.h"

namespace {

using kldata::yearSecondNow;

TEST_F(SaveFixture, YearSecondClockCountsFromTheDayBefore1January) {
  eng::clock::setLocal(2026, 3, 10, 12, 0, 0);  // day-of-year 68
  EXPECT_EQ(yearSecondNow(), 67 * 86400.0 + 12 * 3600);
  KLBaseDataCenter::SaveMagicCountDownTime();
  EXPECT_EQ(store().getDoubleForKey("MagicDoorWorkTime"), 67 * 86400.0 + 12 * 3600);
  eng::clock::setLocal(2026, 1, 1, 0, 0, 30);
  // Day-of-year is 0 on 1 January and the clock counts from day-of-year 1, so the first day of the
  // year reads negative: (0 - 1) * 86400 + 30.
  EXPECT_EQ(yearSecondNow(), -86400.0 + 30);
}

struct RegenCase {
  const char* what;
  int stored;
  double baseAgo;  // seconds before now
  // What the caller takes the stamina to be; it can differ from the stored count, as after a stage
  // started from a full bar.
  int shown;
  // -1 asks for a fresh count; the 42 of the last row comes back as given and the base stays where
  // it was.
  int countdown;
  int returned;
  int storedAfter;
  // The part of a point already earned must survive: 1900 s credit 3 points, the base moves on by
  // 1800 s to 100 s ago, and 600 - 100 = 500 s remain.
  double baseAgoAfter;
};

TEST_F(SaveFixture, RegenerationCreditsWholeTenMinutePoints) {
  const RegenCase cases[] = {
      {"three points and 100 s", 20, 1900, 20, -1, 500, 23, 100},
      {"nothing due yet", 23, 100, 23, -1, 500, 23, 100},
      {"exactly two points", 10, 1200, 10, -1, 600, 12, 0},
      {"tops up to the cap", 24, 700, 24, -1, -1, 25, 700},
      {"a long absence fills the bar", 0, 86400 * 3, 0, -1, -1, 25, 86400 * 3},
      {"full bar shown: untouched", 10, 5000, 25, -1, -1, 10, 5000},
      {"spent from a full bar", 25, 99999, 20, -1, 600, 20, 0},
      {"the caller's countdown wins", 20, 1900, 18, 42, 42, 18, 1900},
  };
  for (const RegenCase& c : cases) {
    putInt("LifeCurValue", c.stored);
    KLBaseDataCenter::SaveTiLiCountDownTime(yearSecondNow() - c.baseAgo);
    EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(c.shown, c.countdown), c.returned) << c.what;
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), c.storedAfter) << c.what;
    EXPECT_EQ(yearSecondNow() - KLBaseDataCenter::GetTiLiCountDownTime(), c.baseAgoAfter) << c.what;
  }
}

TEST_F(SaveFixture, RegenerationRepeatedAtOnceCreditsNothingMore) {
  putInt("LifeCurValue", 20);
  KLBaseDataCenter::SaveTiLiCountDownTime(yearSecondNow() - 1900);
  EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(20, -1), 500);
  // The first call moved the base, so this one sees 100 s gone by, not 1900, and credits nothing.
  EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(KLBaseDataCenter::getLifeCurValue(), -1), 500);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 23);
  eng::clock::advance(500);
  EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(23, -1), 600);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 24);
}

// Across New Year the year-second clock restarts; the base stored last year
// still counts the time really gone by.
TEST_F(SaveFixture, RegenerationCountsAcrossNewYear) {
  struct Case {
    int baseYear, baseMonth, baseDay, baseHour, baseMinute;
    int nowYear, nowMonth, nowDay, nowHour, nowMinute;
    int returned;
    int storedAfter;
  } cases[] = {
      {2025, 12, 31, 23, 50, 2026, 1, 1, 0, 20, 600, 23},  // 30 min over the turn
      {2024, 12, 31, 23, 50, 2025, 1, 1, 0, 15, 300, 22},  // from a leap year
      {2025, 12, 31, 23, 58, 2026, 1, 1, 0, 5, 180, 20},  // no point yet
      {2025, 12, 31, 20, 0, 2026, 1, 1, 1, 0, -1, 25},
  };
  for (const auto& c : cases) {
    putInt("LifeCurValue", 20);
    eng::clock::setLocal(c.baseYear, c.baseMonth, c.baseDay, c.baseHour, c.baseMinute, 0);
    KLBaseDataCenter::SaveTiLiCountDownTime(yearSecondNow());
    // The base of 31 December reads far above the new year's clock, so a plain difference would be
    // negative. 23:50 to 00:20 must still count as 1800 s, three points.
    eng::clock::setLocal(c.nowYear, c.nowMonth, c.nowDay, c.nowHour, c.nowMinute, 0);
    EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(20, -1), c.returned) << c.baseYear;
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), c.storedAfter) << c.baseYear;
    if (c.returned < 0) continue;
    // The next point is due when the countdown says, counted in this year's clock.
    eng::clock::advance(c.returned - 1);
    EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(c.storedAfter, -1), 1) << c.baseYear;
    eng::clock::advance(1);
    EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(c.storedAfter, -1), 600) << c.baseYear;
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), c.storedAfter + 1) << c.baseYear;
  }
}

TEST_F(SaveFixture, ADamagedBaseRestartsTheCountWithoutTakingStamina) {
  const double bases[] = {1e12, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
  for (double base : bases) {
    putInt("LifeCurValue", 20);
    KLBaseDataCenter::SaveTiLiCountDownTime(base);
    // 1e12 lies ahead of the clock, and NaN and infinity give no usable difference, so the base
    // becomes now and the 20 points stay.
    EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(20, -1), 600) << base;
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 20) << base;
    EXPECT_EQ(KLBaseDataCenter::GetTiLiCountDownTime(), yearSecondNow()) << base;
  }
  // A base far in the past simply fills the bar.
  KLBaseDataCenter::SaveTiLiCountDownTime(-1e300);
  // The points due exceed any int by far, so they have to be limited before a conversion, which
  // C++ leaves undefined when out of range.
  EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(20, -1), -1);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 25);
}

TEST_F(SaveFixture, ALongAbsenceFillsTheBarFromACountBelowZero) {
  putInt("LifeCurValue", -3);
  KLBaseDataCenter::SaveTiLiCountDownTime(yearSecondNow());
  eng::clock::advance(5 * 3600);  // 30 points for the 28 missing
  EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(-3, -1), -1);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 25);
  // Not long enough for all 33 points: counted on from below zero.
  putInt("LifeCurValue", -8);
  KLBaseDataCenter::SaveTiLiCountDownTime(yearSecondNow());
  // 10860 s are 18 points and 60 s: -8 + 18 = 10, with 540 s left.
  eng::clock::advance(3 * 3600 + 60);
  EXPECT_EQ(KLBaseDataCenter::GetAddTiLiTime(-8, -1), 540);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 10);
}

TEST_F(SaveFixture, SpendingFromAFullBarStartsTheCount) {
  // The argument is the stamina before the spending: 24 is not a full bar, so no base is stored
  // and the default 0 is read.
  KLBaseDataCenter::CheckIsSaveTiLiCountDownTime(24);
  EXPECT_EQ(KLBaseDataCenter::GetTiLiCountDownTime(), 0.0);
  KLBaseDataCenter::CheckIsSaveTiLiCountDownTime(25);
  EXPECT_EQ(KLBaseDataCenter::GetTiLiCountDownTime(), yearSecondNow());
}

TEST_F(SaveFixture, StaminaIsBoundedOnlyWhereTheRulesSay) {
  struct Case {
    int stored, amount;
    bool add;
    int after;
  } cases[] = {
      {2, 3, false, 0},  {10, 30, true, 25}, {20, 5, false, 15},
      {10, -5, true, 5}, {3, -5, true, -2},  // a cost added as a negative is not floored
  };
  // The limit depends on the direction: subtracting stops at 0 (2 - 3) and adding stops at 25 (10
  // + 30).
  for (const Case& c : cases) {
    putInt("LifeCurValue", c.stored);
    KLBaseDataCenter::setLifeCurValue(c.amount, c.add);
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), c.after) << c.stored << (c.add ? " + " : " - ") << c.amount;
  }
}

TEST_F(SaveFixture, CurrenciesAndCapacityMoveWithoutBounds) {
  KLBaseDataCenter::init();
  KLBaseDataCenter::setZuanShiNum(5, false);
  EXPECT_EQ(KLBaseDataCenter::getZuanShiNum(), -5);
  EXPECT_EQ(storedText("ZuanShiNum"), "LTU=");
  KLBaseDataCenter::setJinBiNum(3000, true);
  KLBaseDataCenter::setJinBiNum(500, false);
  EXPECT_EQ(KLBaseDataCenter::getJinBiNum(), 2500);
  KLBaseDataCenter::setLifeAllValue(10, true);
  EXPECT_EQ(KLBaseDataCenter::getLifeAllValue(), 35);
}

TEST_F(SaveFixture, ItemCountsNeverGoBelowZero) {
  KLBaseDataCenter::SaveDaoJu("CrossBomb", 2, true);
  KLBaseDataCenter::SaveDaoJu("CrossBomb", 5, false);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("CrossBomb"), 0);
  // The floor is applied before writing: the entry holds the encoded 0, not -3.
  EXPECT_EQ(storedText("CrossBomb_Num"), "MA==");
  KLBaseDataCenter::SaveDaoJu("UI_DaoJu_tongsexiao", 3, true);
  EXPECT_EQ(store().getStringForKey("VodoUI_DaoJu_tongsexiao_Num"), "Mw==");

  auto before = snapshot();
  KLBaseDataCenter::SaveDaoJu("", 5, true);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum(""), 0);
}

// Names are matched exactly, case included: Lollipop gives 5, while lollipop gives -1 as an
// unknown name does.
TEST(ItemIds, CatalogueIndicesAndStaminaItems) {
  struct Case {
    const char* item;
    int id;
    bool stamina;
  } cases[] = {
      {"Min_EnergyPotion", 0, true}, {"Mid_EnergyPotion", 1, true}, {"EnergyCrucible", 2, true},
      {"DaoJu_Hammer", 3, false},    {"Lollipop", 5, false},        {"I_shop_nengliangbao", 10, false},
      {"I_normal_jinbi", -1, false}, {"", -1, false},               {"lollipop", -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KLBaseDataCenter::GetDaoJuNumberID(c.item), c.id) << c.item;
    EXPECT_EQ(KLBaseDataCenter::isCanAddTiLi(c.item), c.stamina) << c.item;
  }
}

}  // namespace
