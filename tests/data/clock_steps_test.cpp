// The clock moved as a player moves it: set back, across New Year both ways,
// across a change to winter time, over a leap day, a year ahead and back.
// Nothing comes of a step back: no stamina, no open door, no second reward
// for a day, no restarted cycle; what was earned stays.
#include "game/data/year_clock.h"
#include "save_fixture.h"

namespace {

constexpr long kHour = 3600;
constexpr long kDay = 24 * kHour;

struct At {
  int year, month, day, hour, minute, second;
  long utcOffset = 0;
};

void setClock(const At& t) { eng::clock::setLocal(t.year, t.month, t.day, t.hour, t.minute, t.second, t.utcOffset); }

class ClockSteps : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    KLBaseDataCenter::init();
  }

  // Stamina as the map brings it up to date: the seconds to the next point.
  static int regenerate() { return KLBaseDataCenter::GetAddTiLiTime(KLBaseDataCenter::getLifeCurValue(), -1); }
  // `stamina` left after a stage started from a full bar now.
  void spentFromFull(int stamina) {
    putInt("LifeCurValue", 25);
    KLBaseDataCenter::CheckIsSaveTiLiCountDownTime(25);
    putInt("LifeCurValue", stamina);
  }

  // Stage 39 won now, the first door ahead.
  void wonBeforeTheFirstDoor() {
    putInt("CurPassMaxLevelNum", 38);
    KLBaseDataCenter::SavePassLevelData({39, true, 1});
    KLBaseDataCenter::SaveMagicCountDownTime();
  }
  static int doorWait() { return KLBaseDataCenter::GetMagicDoorCountDownTime(); }

  // The map's sign-in: the evaluation, then the reward of the day when it is still to sign.
  // What it paid, or "" when today was signed already.
  std::string signIn() {
    SignInIteam state = KLBaseDataCenter::GetSignInIteam();
    if (state.signedToday) return "";
    KLBaseDataCenter::SignIn();
    const IteamData& reward = state.items[state.signInNum];
    return reward.name + " " + std::to_string(reward.count);
  }
  static bool signedToday() { return KLBaseDataCenter::GetSignInIteam().signedToday; }

  // The task days started today, stages 1 to 65 passed with three stars.
  void taskDaysFromToday() {
    putInt("CurPassMaxLevelNum", 4);
    KLBaseDataCenter::SavePassLevelData({5, true, 3});
    putInt("CurPassMaxLevelNum", 65);
    for (int stage : {12, 18, 20, 30, 50, 55, 65}) putInt("PassLevelStar_" + std::to_string(stage), 3);
  }
  // Claims today's task when the rule allows it; the task day claimed, or -1.
  static int claimTask() {
    NewTaskData task = KLBaseDataCenter::GetTodayNewTask();
    if (!KLBaseDataCenter::isCanGetNewTaskAward(task)) return -1;
    KLBaseDataCenter::GetNewTaskAward(task.day);
    return task.day;
  }
};

// 1: a regeneration base early on 1 January read against a late-December clock.
TEST_F(ClockSteps, SetBackOverNewYearTheStaminaBarStaysAsItWas) {
  setClock({2026, 1, 1, 0, 50, 0});
  spentFromFull(16);
  EXPECT_EQ(regenerate(), 600);
  setClock({2025, 12, 31, 23, 55, 0});
  EXPECT_EQ(regenerate(), 600);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 16);
  // Forward again: the count goes on from 00:50, the latest moment seen.
  setClock({2026, 1, 1, 0, 55, 0});
  EXPECT_EQ(regenerate(), 300);
  setClock({2026, 1, 1, 1, 0, 0});
  EXPECT_EQ(regenerate(), 600);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 17);
}

TEST_F(ClockSteps, ASmallStepBackKeepsThePartOfAPointEarnedAndCountsOnFromTheLatestMoment) {
  for (long back : {60L, kHour, 23 * kHour}) {
    SCOPED_TRACE(back);
    spentFromFull(20);
    eng::clock::advance(300);  // half a point on the way
    EXPECT_EQ(regenerate(), 300);
    eng::clock::advance(-back);
    EXPECT_EQ(regenerate(), 300) << "the game stays where it was";
    eng::clock::advance(back);
    EXPECT_EQ(regenerate(), 300) << "back at the latest moment seen";
    eng::clock::advance(299);
    EXPECT_EQ(regenerate(), 1);
    eng::clock::advance(1);
    EXPECT_EQ(regenerate(), 600);
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 21);
  }
}

TEST_F(ClockSteps, ADayOrMoreBackStartsTheCountAgainAndTakesNothing) {
  for (long back : {kDay, 40 * kDay}) {
    SCOPED_TRACE(back);
    spentFromFull(20);
    eng::clock::advance(500);
    EXPECT_EQ(regenerate(), 100);
    eng::clock::advance(-back);
    EXPECT_EQ(regenerate(), 600) << "the clock is taken as right again: the count starts now";
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 20);
    eng::clock::advance(600);
    EXPECT_EQ(regenerate(), 600);
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 21);
  }
}

TEST_F(ClockSteps, ForwardOverNewYearAndOverALeapDayCountsTheTimeGoneBy) {
  const struct {
    At base, now;
    int left, stamina;
  } cases[] = {
      {{2025, 12, 31, 23, 50, 0}, {2026, 1, 1, 0, 20, 0}, 600, 23},
      {{2028, 2, 28, 23, 50, 0}, {2028, 2, 29, 0, 25, 0}, 300, 23},
      {{2028, 2, 29, 23, 0, 0}, {2028, 3, 1, 0, 0, 0}, -1, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base.day);
    setClock(c.base);
    spentFromFull(20);
    setClock(c.now);
    EXPECT_EQ(regenerate(), c.left);
    EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), c.stamina);
  }
}

// Local time falls back an hour while the absolute time goes on.
TEST_F(ClockSteps, TheChangeToWinterTimeIsNoStepBack) {
  setClock({2026, 10, 25, 2, 55, 0, 2 * kHour});
  spentFromFull(20);
  wonBeforeTheFirstDoor();
  setClock({2026, 10, 25, 2, 5, 0, kHour});  // ten minutes later
  EXPECT_EQ(regenerate(), 600);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 21);
  EXPECT_EQ(KLBaseDataCenter::GetTiLiCountDownTime(), kldata::yearSecondNow()) << "the base in local time";
  EXPECT_EQ(doorWait(), 7200 - 600);
  setClock({2026, 10, 25, 3, 54, 59, kHour});
  EXPECT_EQ(doorWait(), 1);
  setClock({2026, 10, 25, 3, 55, 0, kHour});
  EXPECT_EQ(doorWait(), -1);
}

// 2: stage 39 won at 00:30 on 1 January, the clock set back 70 minutes.
TEST_F(ClockSteps, SetBackOverNewYearTheDoorStaysShut) {
  setClock({2026, 1, 1, 0, 30, 0});
  wonBeforeTheFirstDoor();
  setClock({2025, 12, 31, 23, 20, 0});
  EXPECT_EQ(doorWait(), 7200);
  EXPECT_EQ(KLBaseDataCenter::getCurMagicDoorIndex(), 0);
  EXPECT_EQ(getInt("CurMagicPassNum"), 0);
  setClock({2026, 1, 1, 2, 29, 59});
  EXPECT_EQ(doorWait(), 1);
  setClock({2026, 1, 1, 2, 30, 0});
  EXPECT_EQ(doorWait(), -1);
}

TEST_F(ClockSteps, ADoorWaitRunsOnFromTheLatestMomentAcrossASetBack) {
  wonBeforeTheFirstDoor();
  eng::clock::advance(kHour);
  EXPECT_EQ(doorWait(), 3600);
  eng::clock::advance(-30 * 60);
  EXPECT_EQ(doorWait(), 3600) << "the hour waited stays waited";
  eng::clock::advance(30 * 60);
  EXPECT_EQ(doorWait(), 3600);
  eng::clock::advance(3599);
  EXPECT_EQ(doorWait(), 1);
  eng::clock::advance(1);
  EXPECT_EQ(doorWait(), -1);

  // Two days back: the door waits its whole time again, from now.
  putInt("CurPassMaxLevelNum", 38);
  wonBeforeTheFirstDoor();
  eng::clock::advance(kHour);
  eng::clock::advance(-2 * kDay);
  EXPECT_EQ(doorWait(), 7200);
  eng::clock::advance(7200);
  EXPECT_EQ(doorWait(), -1);
}

// 3: day 1 and day 2 signed; the clock set back 2.5 minutes to day 1 at 23:58, then forward.
TEST_F(ClockSteps, ADaySignedIsNeverPaidAgainNorTheCycleRestarted) {
  setClock({2026, 5, 1, 20, 0, 0});
  EXPECT_EQ(signIn(), "I_normal_jinbi 3000");
  setClock({2026, 5, 2, 0, 0, 30});
  EXPECT_EQ(signIn(), "DaoJu_Hammer 1");
  setClock({2026, 5, 1, 23, 58, 0});
  EXPECT_EQ(signIn(), "");
  setClock({2026, 5, 2, 0, 1, 0});
  EXPECT_EQ(signIn(), "");
  EXPECT_EQ(getInt("SignInNum"), 2);
  setClock({2026, 5, 3, 9, 0, 0});
  EXPECT_EQ(signIn(), "CrossBomb 1") << "the cycle went on";

  // Two days back: still the day signed last.
  setClock({2026, 5, 1, 9, 0, 0});
  auto before = snapshot();
  EXPECT_EQ(signIn(), "");
  before.erase("LatestSeenTimeUtc");
  auto after = snapshot();
  after.erase("LatestSeenTimeUtc");
  EXPECT_EQ(after, before) << "the step back wrote nothing of the cycle";
  setClock({2026, 5, 4, 9, 0, 0});
  EXPECT_EQ(signIn(), "Mid_EnergyPotion 2") << "the day after the one signed last continues the cycle";
}

TEST_F(ClockSteps, ADayOpenedButNotSignedIsSignedOnceAfterASetBack) {
  setClock({2026, 5, 10, 9, 0, 0});
  signIn();
  setClock({2026, 5, 11, 9, 0, 0});
  EXPECT_FALSE(signedToday());  // opened on 11 May, not signed
  setClock({2026, 5, 8, 9, 0, 0});
  EXPECT_EQ(signIn(), "DaoJu_Hammer 1") << "11 May's reward, the cycle unbroken";
  setClock({2026, 5, 11, 12, 0, 0});
  EXPECT_EQ(signIn(), "") << "11 May is signed";
  setClock({2026, 5, 12, 9, 0, 0});
  EXPECT_EQ(signIn(), "CrossBomb 1");
}

TEST_F(ClockSteps, SignInOverNewYearBothWaysAndOverALeapDay) {
  const struct {
    const char* what;
    At first, second, back, next;
  } cases[] = {
      {"forward over New Year, then back over it",
       {2025, 12, 31, 23, 0, 0},
       {2026, 1, 1, 0, 10, 0},
       {2025, 12, 31, 23, 50, 0},
       {2026, 1, 2, 9, 0, 0}},
      {"back over New Year by days",
       {2025, 12, 31, 9, 0, 0},
       {2026, 1, 1, 9, 0, 0},
       {2025, 12, 29, 9, 0, 0},
       {2026, 1, 2, 9, 0, 0}},
      {"over the leap day",
       {2028, 2, 28, 9, 0, 0},
       {2028, 2, 29, 9, 0, 0},
       {2028, 2, 28, 9, 0, 0},
       {2028, 3, 1, 9, 0, 0}},
      {"from the leap day to 1 March, then back",
       {2028, 2, 29, 9, 0, 0},
       {2028, 3, 1, 9, 0, 0},
       {2028, 2, 29, 23, 0, 0},
       {2028, 3, 2, 9, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KLBaseDataCenter::InitSignInData();
    setClock(c.first);
    EXPECT_EQ(signIn(), "I_normal_jinbi 3000");
    setClock(c.second);
    EXPECT_EQ(signIn(), "DaoJu_Hammer 1");
    setClock(c.back);
    EXPECT_EQ(signIn(), "");
    setClock(c.next);
    EXPECT_EQ(signIn(), "CrossBomb 1") << "the cycle went on";
  }
}

TEST_F(ClockSteps, TheSameDayOfTheYearAYearLaterIsAnotherDay) {
  setClock({2026, 5, 10, 9, 0, 0});
  signIn();
  setClock({2027, 5, 10, 9, 0, 0});  // day-of-year 129 both times
  EXPECT_EQ(signIn(), "I_normal_jinbi 3000") << "a year missed starts the cycle again";
}

// 4: on 1 January task day 3 claimed; the clock set back to 31 December, whose task went unclaimed.
TEST_F(ClockSteps, AMissedTaskCannotBeClaimedBySettingTheClockBackToItsDay) {
  setClock({2025, 12, 30, 10, 0, 0});
  taskDaysFromToday();
  setClock({2026, 1, 1, 10, 0, 0});
  EXPECT_EQ(claimTask(), 2);
  setClock({2025, 12, 31, 10, 0, 0});
  EXPECT_EQ(KLBaseDataCenter::GetTodayNewTask().day, 1);
  EXPECT_EQ(claimTask(), -1) << "a day before the one claimed";
  setClock({2026, 1, 1, 11, 0, 0});
  EXPECT_EQ(claimTask(), -1) << "claimed already";
  setClock({2026, 1, 2, 10, 0, 0});
  EXPECT_EQ(claimTask(), 3);

  // Set back by less than a day the game stays on the day it has seen.
  setClock({2026, 1, 1, 23, 0, 0});
  EXPECT_EQ(KLBaseDataCenter::GetTodayNewTask().day, 3);
}

TEST_F(ClockSteps, AYearAheadAndBackGivesWhatTheYearGaveAndNothingForTheWayBack) {
  setClock({2026, 3, 10, 12, 0, 0});
  spentFromFull(10);
  wonBeforeTheFirstDoor();
  EXPECT_EQ(signIn(), "I_normal_jinbi 3000");

  setClock({2027, 3, 10, 12, 0, 0});
  EXPECT_EQ(regenerate(), -1);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 25);
  EXPECT_EQ(doorWait(), -1);
  EXPECT_EQ(signIn(), "I_normal_jinbi 3000") << "a missed day restarts the cycle";
  spentFromFull(20);

  setClock({2026, 3, 10, 12, 10, 0});
  EXPECT_EQ(regenerate(), 600) << "the count of the next point starts now";
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 20);
  EXPECT_EQ(doorWait(), 7200 - 600) << "the door counts from its win again";
  EXPECT_EQ(signIn(), "") << "the day signed a year ahead";
  setClock({2026, 3, 11, 12, 10, 0});
  EXPECT_EQ(signIn(), "") << "no day before it is paid";
  EXPECT_EQ(regenerate(), -1);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 25);
}

// Saves from before keep only the year-second times: read as they always were, and given
// their absolute times at the first write.
TEST_F(ClockSteps, AYearSecondTimeAloneCountsAsBefore) {
  putInt("LifeCurValue", 20);
  store().setDoubleForKey("LastTiLiCountDownTime", kldata::yearSecondNow() - 1900);
  EXPECT_EQ(regenerate(), 500);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 23);
  EXPECT_EQ(store().getDoubleForKey("LastTiLiCountDownTimeUtc"), eng::clock::wallMillis() / 1000 - 100);

  // An older build stored a base since (the year-seconds alone): it counts, not the stale absolute time.
  eng::clock::advance(3 * kHour);
  store().setDoubleForKey("LastTiLiCountDownTime", kldata::yearSecondNow() - 130);
  EXPECT_EQ(regenerate(), 470);
  EXPECT_EQ(KLBaseDataCenter::getLifeCurValue(), 23);

  // A sign-in day of an older build: the day-of-year rule.
  putInt("SignInDay", eng::clock::localNow().tm_yday - 1);
  putInt("IsSignInTodayDay", 1);
  putInt("SignInNum", 4);
  EXPECT_EQ(signIn(), "UI_DaoJu_tongsexiao 1");
}

}  // namespace
