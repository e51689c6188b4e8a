/*
 * Checks the rewards that follow the calendar: a sign-in cycle of seven positions and a run of
 * seven task days. The tests set the local clock, let KLBaseDataCenter evaluate that day, then
 * compare the returned state and the save entries. The evaluation reads the clock and may write to
 * the save, so the clock is set before it and signing comes after it. Task days need a start, made
 * here by passing stage 5 with stage 4 as the highest so far.
 */
#include "save_fixture.h"

namespace {

struct Date {
  int year, month, day;
};

// Days open at 09:30, so moving to the day before is a step back of a full 24 hours, which the
// game follows; after a shorter one it stays on the day already seen.
void setDay(Date d) { eng::clock::setLocal(d.year, d.month, d.day, 9, 30, 0); }

class CalendarFixture : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    KLBaseDataCenter::init();
  }

  // Opens the map on that day (the evaluation) and signs in when asked to.
  SignInIteam visit(Date d, bool signIn) {
    setDay(d);
    SignInIteam state = KLBaseDataCenter::GetSignInIteam();
    // The state is taken before signing, so a caller that signs still gets the position and
    // signedToday as they stood when the day was opened.
    if (signIn && !state.signedToday) KLBaseDataCenter::SignIn();
    return state;
  }
};

TEST_F(CalendarFixture, FirstSignInPaysTheFirstReward) {
  SignInIteam state = visit({2026, 3, 10}, false);
  EXPECT_FALSE(state.signedToday);
  EXPECT_EQ(state.signInNum, 0);
  EXPECT_EQ(state.items[state.signInNum].name, "I_normal_jinbi");
  EXPECT_EQ(state.items[state.signInNum].count, 3000);
  KLBaseDataCenter::SignIn();
  EXPECT_EQ(getInt("SignInNum"), 1);
  EXPECT_EQ(getInt("IsSignInTodayDay"), 1);

  auto before = snapshot();
  SignInIteam again = KLBaseDataCenter::GetSignInIteam();
  EXPECT_TRUE(again.signedToday);
  EXPECT_EQ(again.signInNum, 1);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(CalendarFixture, TheRewardTableIsTheSameInEveryAnswer) {
  const IteamData expected[7] = {{"I_normal_jinbi", 3000},  {"DaoJu_Hammer", 1},        {"CrossBomb", 1},
                                 {"Mid_EnergyPotion", 2},   {"UI_DaoJu_tongsexiao", 1}, {"AddFiveStep", 2},
                                 {"I_normal_jinbi", 3000}};
  for (int day = 0; day < 3; ++day) {
    SignInIteam state = visit({2026, 5, 1 + day}, true);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(state.items[i].name, expected[i].name) << i;
      EXPECT_EQ(state.items[i].count, expected[i].count) << i;
    }
  }
}

TEST_F(CalendarFixture, ConsecutiveDaysAdvanceTheCycle) {
  visit({2026, 1, 11}, true);  // day-of-year 10
  visit({2026, 1, 12}, true);
  visit({2026, 1, 13}, true);
  SignInIteam state = visit({2026, 1, 14}, false);
  EXPECT_FALSE(state.signedToday);
  EXPECT_EQ(state.signInNum, 3);
  EXPECT_EQ(state.items[3].name, "Mid_EnergyPotion");
  EXPECT_EQ(state.items[3].count, 2);
}

TEST_F(CalendarFixture, TheCycleRestartsAfterSevenDays) {
  for (int day = 1; day <= 7; ++day) visit({2026, 2, day}, true);
  // The seventh signing takes position 6 and wraps the stored number to 0 at once, before the
  // eighth day is opened.
  EXPECT_EQ(getInt("SignInNum"), 0);
  EXPECT_EQ(visit({2026, 2, 8}, false).signInNum, 0);
}

// The last row guards the year length: 30 December 2024 has day-of-year 364, the same as 31
// December 2025, so a fixed last day of 364 would wrongly take it for the eve of 1 January.
TEST_F(CalendarFixture, WhenTheCycleContinuesOrRestarts) {
  struct Case {
    const char* what;
    Date signedOn;
    bool signedThen;
    Date openedOn;
    int position;
  } cases[] = {
      {"next day", {2026, 6, 1}, true, {2026, 6, 2}, 1},
      {"a day missed", {2026, 6, 1}, true, {2026, 6, 3}, 0},
      {"opened yesterday without signing", {2026, 1, 21}, false, {2026, 1, 22}, 0},
      {"31 December to 1 January", {2025, 12, 31}, true, {2026, 1, 1}, 1},
      {"31 December of a leap year", {2024, 12, 31}, true, {2025, 1, 1}, 1},
      {"30 December to 1 January", {2025, 12, 30}, true, {2026, 1, 1}, 0},
      {"30 December of a leap year", {2024, 12, 30}, true, {2025, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    KLBaseDataCenter::InitSignInData();
    visit(c.signedOn, c.signedThen);
    SignInIteam state = visit(c.openedOn, false);
    EXPECT_FALSE(state.signedToday) << c.what;
    EXPECT_EQ(state.signInNum, c.position) << c.what;
    // A restart is written by the evaluation, so the entry must already hold 0 without any signing
    // on that day.
    EXPECT_EQ(getInt("SignInNum"), c.position) << c.what;
  }
}

TEST_F(CalendarFixture, ADamagedCyclePositionStaysInsideTheRewardTable) {
  for (int damaged : {7, 9, -1, 1000000}) {
    // Signing on 1 April makes 2 April a continued cycle, so the 0 can come only from the range
    // check: 7 is already one past the last index, 6.
    visit({2026, 4, 1}, true);
    putInt("SignInNum", damaged);
    SignInIteam state = visit({2026, 4, 2}, false);
    EXPECT_EQ(state.signInNum, 0) << damaged;
    KLBaseDataCenter::InitSignInData();
  }
}

TEST_F(CalendarFixture, TaskDaysRunForSevenCalendarDaysAcrossNewYear) {
  putInt("CurPassMaxLevelNum", 4);
  setDay({2025, 12, 29});  // day-of-year 362 of a common year
  KLBaseDataCenter::SavePassLevelData({5, true, 1});
  EXPECT_EQ(getInt("FirstLandedDayTime"), 362);
  struct Case {
    Date today;
    int index;
  } cases[] = {
      {{2025, 12, 28}, -1}, {{2025, 12, 29}, 0}, {{2025, 12, 31}, 2}, {{2026, 1, 1}, 3},
      {{2026, 1, 4}, 6},    {{2026, 1, 5}, -1},  {{2027, 1, 1}, -1},
  };
  // The index is the number of days since the start: 1 January 2026 gives 365 - 362 + 0 = 3. 1
  // January 2027 has the same day-of-year but lies a year later, so it must give -1.
  for (const Case& c : cases) {
    setDay(c.today);
    EXPECT_EQ(KLBaseDataCenter::isInNewTaskDay(), c.index) << c.today.year << "-" << c.today.month << "-" << c.today.day;
    EXPECT_EQ(KLBaseDataCenter::GetTodayNewTask().day, c.index);
  }
}

TEST_F(CalendarFixture, TodaysTaskRowsAndTheClaimRule) {
  putInt("CurPassMaxLevelNum", 4);
  setDay({2026, 7, 1});
  KLBaseDataCenter::SavePassLevelData({5, true, 1});

  struct Row {
    int level, stars;
    const char* item1;
    int count1;
    const char* item2;
    int count2;
    const char* text;
  } rows[] = {
      {12, 1, "I_normal_jinbi", 3000, "", 0, "通过第12关"},
      {18, 1, "Mid_EnergyPotion", 1, "I_normal_jinbi", 3000, "通过第18关"},
      {20, 3, "Mid_EnergyPotion", 1, "I_normal_jinbi", 4000, "三星通过第20关"},
      {30, 1, "Mid_EnergyPotion", 1, "I_normal_jinbi", 5000, "通过第30关"},
      {50, 1, "Mid_EnergyPotion", 2, "I_normal_jinbi", 5000, "通过第50关"},
      {55, 3, "Mid_EnergyPotion", 2, "I_normal_jinbi", 6000, "三星通过第55关"},
      {65, 1, "Mid_EnergyPotion", 2, "I_normal_jinbi", 7000, "通过第65关"},
  };
  for (int day = 0; day < 7; ++day) {
    setDay({2026, 7, 1 + day});
    NewTaskData task = KLBaseDataCenter::GetTodayNewTask();
    const Row& r = rows[day];
    EXPECT_EQ(task.day, day);
    EXPECT_FALSE(task.received);
    EXPECT_EQ(task.level, r.level);
    EXPECT_EQ(task.stars, r.stars);
    EXPECT_EQ(task.item1, r.item1);
    EXPECT_EQ(task.count1, r.count1);
    EXPECT_EQ(task.item2, r.item2);
    EXPECT_EQ(task.count2, r.count2);
    EXPECT_EQ(task.text, r.text);
  }

  setDay({2026, 7, 3});  // task day 3: stage 20 with three stars
  struct Claim {
    const char* what;
    int highest, rating;
    bool claimable;
  } claims[] = {
      {"stage not reached", 19, 0, false},
      {"passed with two stars", 25, 2, false},
      {"three stars", 20, 3, true},
  };
  // The last row leaves stage 20 passed with three stars, so the refusal after the claim below can
  // come only from received.
  for (const Claim& c : claims) {
    putInt("CurPassMaxLevelNum", c.highest);
    putInt("PassLevelStar_20", c.rating);
    EXPECT_EQ(KLBaseDataCenter::isCanGetNewTaskAward(KLBaseDataCenter::GetTodayNewTask()), c.claimable) << c.what;
  }
  // The argument is the zero-based index that task.day holds, while the entry is numbered from 1:
  // index 2 sets the entry ending in _3.
  KLBaseDataCenter::GetNewTaskAward(2);
  EXPECT_EQ(getInt("IsGetJiangLiNewTask_3"), 1);
  NewTaskData claimed = KLBaseDataCenter::GetTodayNewTask();
  EXPECT_TRUE(claimed.received);
  EXPECT_FALSE(KLBaseDataCenter::isCanGetNewTaskAward(claimed));

  // This would be index 8, past the last task day on 7 July; the answer is an empty task, which
  // must not be claimable.
  setDay({2026, 7, 9});
  NewTaskData over = KLBaseDataCenter::GetTodayNewTask();
  EXPECT_EQ(over.day, -1);
  EXPECT_EQ(over.text, "");
  EXPECT_EQ(over.item1, "");
  EXPECT_EQ(over.count1, 0);
  EXPECT_FALSE(KLBaseDataCenter::isCanGetNewTaskAward(over));
}

}  // namespace
