/*
 * Drives the star exchange and the magic doors through KLBaseDataCenter's static calls, on a save
 * whose integers the tests plant and read back by key. The stored receive count picks the current
 * rung; saving that rung grants its item and raises the count, which moves on to the next one. A
 * door stands only where the highest stage passed and the number of doors passed agree, and its
 * countdown runs from the saved win time. The tests move the engine's clock by hand, so waits are
 * checked to the second.
 */
#include <limits>

#include "save_fixture.h"

namespace {

TEST_F(SaveFixture, TheStarLadderClimbsToItsEndRecord) {
  KLBaseDataCenter::init();
  const char* items[3] = {"AddFiveStep", "DaoJu_Hammer", "Mid_EnergyPotion"};
  for (int n = 0; n < 14; ++n) {
    // Read afresh on each pass, because the save below raises the count that picks the rung: n = 0
    // needs 50 stars, n = 13 needs 375.
    ExchangeStarData rung = KLBaseDataCenter::GetCurExchangeStarData();
    EXPECT_EQ(rung.needStars, 50 + 25 * n) << n;
    EXPECT_EQ(rung.item, items[n % 3]) << n;
    EXPECT_EQ(rung.count, 2) << n;
    EXPECT_FALSE(rung.received);
    KLBaseDataCenter::SaveStarExchangeIteam(rung);
    EXPECT_EQ(KLBaseDataCenter::GetReceiveStarExchangeNum(), n + 1);
    EXPECT_EQ(getInt("isExchange_" + std::to_string(n + 1)), 1);
  }
  // Fourteen rungs share three items in turn: the first two come up five times (n = 0, 3, 6, 9, 12
  // and n = 1, 4, 7, 10, 13), the third four times, two pieces each time.
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("AddFiveStep"), 10);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("DaoJu_Hammer"), 10);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("Mid_EnergyPotion"), 8);

  ExchangeStarData end = KLBaseDataCenter::GetCurExchangeStarData();
  EXPECT_EQ(end.needStars, -1);
  EXPECT_EQ(end.item, "");
  EXPECT_EQ(end.count, 1);
  EXPECT_FALSE(end.received);

  // Granting the end record adds to no inventory but still counts.
  auto before = snapshot();
  KLBaseDataCenter::SaveStarExchangeIteam(end);
  EXPECT_EQ(KLBaseDataCenter::GetReceiveStarExchangeNum(), 15);
  EXPECT_EQ(KLBaseDataCenter::GetCurExchangeStarData().needStars, -1);
  auto after = snapshot();
  for (const auto& [key, value] : before) {
    // "ReceiveStarExchangeNum" has no underscore before "Num", so the counter, which has to change
    // here, stays out of the comparison.
    if (key.ends_with("_Num")) {
      EXPECT_EQ(after[key], value) << key;
    }
  }
}

TEST_F(SaveFixture, AReceivedRungIsNotGrantedAgain) {
  ExchangeStarData rung = KLBaseDataCenter::GetCurExchangeStarData();
  // The flag on the record passed in decides: with it set, neither the count nor the inventory
  // moves.
  rung.received = true;
  KLBaseDataCenter::SaveStarExchangeIteam(rung);
  EXPECT_EQ(KLBaseDataCenter::GetReceiveStarExchangeNum(), 0);
  EXPECT_EQ(KLBaseDataCenter::getDaoJuNum("AddFiveStep"), 0);
}

TEST_F(SaveFixture, RungCountsOutsideTheLadderGiveTheEndRecord) {
  // 14 is the first count past the last rung, n = 13.
  for (int n : {14, 99, -1}) {
    putInt("ReceiveStarExchangeNum", n);
    EXPECT_EQ(KLBaseDataCenter::GetCurExchangeStarData().needStars, -1) << n;
  }
}

TEST_F(SaveFixture, DoorRecordsFollowTheDoorsPassed) {
  struct Case {
    int passed, hours, price;
  } cases[] = {{0, 2, 5}, {1, 3, 15}, {2, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    putInt("CurMagicPassNum", c.passed);
    MagicDoorData door = KLBaseDataCenter::GetMagicDoorData();
    EXPECT_EQ(door.days, 0);
    EXPECT_EQ(door.hours, c.hours) << c.passed;
    EXPECT_EQ(door.minutes, 0);
    EXPECT_EQ(door.seconds, 0);
    EXPECT_EQ(door.price, c.price) << c.passed;
    EXPECT_EQ(KLBaseDataCenter::GetMagicDoorWaitTime(), c.hours * 3600) << c.passed;
    // This flag has only an upper bound: a count of -1 still reads true, although its record holds
    // no wait.
    EXPECT_EQ(KLBaseDataCenter::isWaitMagicDoor(), c.passed <= 1) << c.passed;
  }
}

class DoorFixture : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    KLBaseDataCenter::init();
  }
  // Wins the stage the way the win panel records it.
  void win(int level) {
    // Raises the highest stage passed, which has to equal a door's stage before that door can
    // stand.
    KLBaseDataCenter::SavePassLevelData({level, true, 1});
    KLBaseDataCenter::SaveMagicCountDownTime();
  }
  // A pair of -1 means either that no door stands or that its wait is over; GetActiveMagicDoor
  // tells the two apart.
  void expectDoor(int countdown, int index, const char* when) {
    EXPECT_EQ(KLBaseDataCenter::GetMagicDoorCountDownTime(), countdown) << when;
    EXPECT_EQ(KLBaseDataCenter::getCurMagicDoorIndex(), index) << when;
  }
};

TEST_F(DoorFixture, BothDoorsCountDownTheirWaitingTime) {
  struct Case {
    int stage, passedDoors, wait, index;
  } cases[] = {{39, 0, 7200, 0}, {79, 1, 10800, 1}};
  for (const Case& c : cases) {
    // One stage short, so that the win itself brings the save to the door's stage.
    putInt("CurPassMaxLevelNum", c.stage - 1);
    putInt("CurMagicPassNum", c.passedDoors);
    win(c.stage);
    expectDoor(c.wait, c.index, "just won");
    eng::clock::advance(c.wait - 1);
    expectDoor(1, c.index, "one second left");
    eng::clock::advance(1);
    // The countdown never shows 0: after 7199 of 7200 seconds it reads 1, a second later -1.
    expectDoor(-1, -1, "time is up");
    KLBaseDataCenter::SaveMagicDoorData();
    EXPECT_EQ(getInt("CurMagicPassNum"), c.passedDoors + 1);
  }
}

TEST_F(DoorFixture, TheActiveDoorIsTheNextToPassStandingAfterTheHighestStageWhateverItsWait) {
  EXPECT_EQ(KLBaseDataCenter::GetMagicDoorStage(0), 39);
  EXPECT_EQ(KLBaseDataCenter::GetMagicDoorStage(1), 79);
  struct Case {
    int highest, passedDoors, active;
  } cases[] = {
      {39, 0, 0},    // the first door
      {79, 1, 1},    // the second door
      {39, 1, -1},   // passed already
      {79, 0, -1},   // the first door comes first
      {40, 0, -1},   // beyond the door
      {79, 2, -1},   // both passed
      {0, 2, -1},    // both passed, on a save without progress: no door stands at stage 0
      {39, -1, -1},  // a damaged count
  };
  for (const Case& c : cases) {
    putInt("CurPassMaxLevelNum", c.highest);
    putInt("CurMagicPassNum", c.passedDoors);
    eng::clock::advance(4 * 3600);  // every wait is over: the door still stands until passed
    EXPECT_EQ(KLBaseDataCenter::GetActiveMagicDoor(), c.active) << c.highest << "/" << c.passedDoors;
  }
}

TEST_F(DoorFixture, AnyWonStageRestartsTheWait) {
  putInt("CurPassMaxLevelNum", 38);
  win(39);
  eng::clock::advance(3600);
  // The highest stage stays 39, so door 0 still stands, but the win time is saved anew; without
  // that, 3600 seconds would be left.
  win(12);  // a replay
  expectDoor(7200, 0, "right after the replay");
  eng::clock::advance(7199);
  expectDoor(1, 0, "two hours after the replay, less a second");
  eng::clock::advance(1);
  expectDoor(-1, -1, "two hours after the replay");
}

TEST_F(DoorFixture, NoDoorStandsAwayFromItsStage) {
  struct Case {
    int highest, passedDoors;
  } cases[] = {{39, 1}, {40, 0}, {38, 0}, {79, 0}, {79, 2}, {80, 1}};
  for (const Case& c : cases) {
    putInt("CurPassMaxLevelNum", c.highest);
    putInt("CurMagicPassNum", c.passedDoors);
    // Saves a fresh win time, so the -1 comes from the mismatch and not from a wait that has run
    // out. With 39/1, for example, the next door stands at stage 79.
    KLBaseDataCenter::SaveMagicCountDownTime();
    expectDoor(-1, -1, (std::to_string(c.highest) + "/" + std::to_string(c.passedDoors)).c_str());
  }
}

TEST_F(DoorFixture, AWaitOverNewYearEndsOnTime) {
  putInt("CurPassMaxLevelNum", 38);
  // Every calendar field from the year down to the hour changes during this wait, so a difference
  // that ignored the year would go wrong.
  eng::clock::setLocal(2025, 12, 31, 23, 30, 0);
  win(39);
  eng::clock::setLocal(2026, 1, 1, 0, 30, 0);
  expectDoor(3600, 0, "an hour after the win");
  eng::clock::setLocal(2026, 1, 1, 1, 29, 59);
  expectDoor(1, 0, "a second before two hours");
  eng::clock::setLocal(2026, 1, 1, 1, 30, 0);
  expectDoor(-1, -1, "two hours after the win");
}

TEST_F(DoorFixture, AWinTimeTheClockCannotPlaceOpensTheDoor) {
  putInt("CurPassMaxLevelNum", 39);
  // NaN compares false with every number, so a simple range check can let it through; the other
  // two are finite but far out of range.
  for (double damaged : {1e12, std::numeric_limits<double>::quiet_NaN(), -1e300}) {
    store().setDoubleForKey("MagicDoorWorkTime", damaged);
    expectDoor(-1, -1, std::to_string(damaged).c_str());
  }
}

TEST_F(DoorFixture, AClockSetBackKeepsTheDoorShut) {
  putInt("CurPassMaxLevelNum", 38);
  win(39);
  eng::clock::advance(3000);
  // Set back before the win, the game not having seen the time since: the
  // door stays shut, and opens when the clock is two hours past the win again.
  eng::clock::advance(-3600);
  // The elapsed time is -600 seconds. Plain subtraction would give 7800, but the countdown is
  // capped at the full wait.
  expectDoor(7200, 0, "ten minutes before the win time");
  // 600 seconds lead back to the win time, and 7199 more leave one.
  eng::clock::advance(600 + 7199);
  expectDoor(1, 0, "a second before two hours after the win");
  eng::clock::advance(1);
  expectDoor(-1, -1, "two hours after the win");
}

}  // namespace
