// The daily sign-in cycle and the seven task days.
#include <array>

#include "engine/services/clock.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/data/save_store.h"
#include "game/data/stored_int.h"
#include "game/data/year_clock.h"

using namespace kldata;

namespace {

// Keeps two calendars in the stored integers: a seven-day sign-in cycle that restarts when a day
// is missed, and seven task days counted from a saved first day. GetSignInIteam brings the sign-in
// record up to today and must run before SignIn, which marks the day as signed and advances the
// position but does not store the date. For tasks, iniNewTask saves the first day, isInNewTaskDay
// turns today into an index, and the other methods use that index for the task row and its claimed
// flag.
constexpr int kCycleDays = 7;
constexpr int kTaskDays = 7;

const std::array<IteamData, kCycleDays> kSignInRewards = {{{kGoldId, 3000},
                                                           {"DaoJu_Hammer", 1},
                                                           {"CrossBomb", 1},
                                                           {"Mid_EnergyPotion", 2},
                                                           {"UI_DaoJu_tongsexiao", 1},
                                                           {"AddFiveStep", 2},
                                                           {kGoldId, 3000}}};

struct TaskRow {
  int level;
  int stars;
  const char* item1;
  int count1;
  const char* item2;
  int count2;
};
// The row index is the task day. An empty second item with count 0 means that the day pays one
// item only.
constexpr std::array<TaskRow, kTaskDays> kTasks = {{{12, 1, kGoldId, 3000, "", 0},
                                                    {18, 1, "Mid_EnergyPotion", 1, kGoldId, 3000},
                                                    {20, 3, "Mid_EnergyPotion", 1, kGoldId, 4000},
                                                    {30, 1, "Mid_EnergyPotion", 1, kGoldId, 5000},
                                                    {50, 1, "Mid_EnergyPotion", 2, kGoldId, 5000},
                                                    {55, 3, "Mid_EnergyPotion", 2, kGoldId, 6000},
                                                    {65, 1, "Mid_EnergyPotion", 2, kGoldId, 7000}}};

// The stored names count from 1, so day 0 uses the name ending in _1.
std::string claimedName(int day) { return "IsGetJiangLiNewTask_" + std::to_string(day + 1LL); }

}  // namespace

SignInIteam KLBaseDataCenter::GetSignInIteam() {
  std::tm now = eng::clock::localNow();
  int today = now.tm_yday;
  int lastDay = loadInt("SignInDay");
  bool signedThen = loadInt("IsSignInTodayDay") != 0;
  int position = loadInt("SignInNum");
  // A damaged position must not index past the seven rewards.
  if (position < 0 || position >= kCycleDays) position = 0;

  // Days of the year start at 0, so the last day of a 366-day year is 365. On 1 January a stored
  // 365 then still counts as yesterday.
  int lastDayOfPreviousYear = daysInYear(now.tm_year + 1900L - 1) - 1;
  bool yesterday = lastDay == today - 1 || (today == 0 && lastDay == lastDayOfPreviousYear);

  SignInIteam answer;
  answer.items = kSignInRewards;
  // The cycle continues only if yesterday was signed; the new day starts unsigned at the same
  // position, which SignIn has already advanced.
  if (yesterday && signedThen) {
    saveInt("SignInDay", today);
    saveInt("IsSignInTodayDay", 0);
    saveInt("SignInNum", position);
    answer.signInNum = position;
  } else if (lastDay == today) {
    answer.signedToday = signedThen;
    answer.signInNum = position;
  } else {
    // A missed or unsigned day goes back to the first reward; the answer keeps its defaults of
    // unsigned and position 0.
    saveInt("SignInDay", today);
    saveInt("IsSignInTodayDay", 0);
    saveInt("SignInNum", 0);
  }
  return answer;
}

void KLBaseDataCenter::SignIn() {
  saveInt("IsSignInTodayDay", 1);
  int position = loadInt("SignInNum");
  // Position 6 wraps to 0, so the seventh reward is followed by the first.
  saveInt("SignInNum", position >= kCycleDays - 1 ? 0 : position + 1);
}

void KLBaseDataCenter::iniNewTask() {
  std::tm now = eng::clock::localNow();
  saveInt("FirstLandedDayTime", now.tm_yday);
  saveInt("FirstLandedYearTime", now.tm_year);
  saveInt("TodayIsLingQuIteam", 0);
  for (int day = 0; day < kTaskDays; ++day) saveInt(claimedName(day), 0);
}

int KLBaseDataCenter::isInNewTaskDay() {
  // No task day is reported until the highest passed stage is above 4.
  if (GetCurMaxPassLevel() <= 4) return -1;
  std::tm now = eng::clock::localNow();
  long long first = dayNumber(loadInt("FirstLandedYearTime"), loadInt("FirstLandedDayTime"));
  // Subtracting day numbers built from year and day works across New Year: from 30 December to 2
  // January is 3. A clock set before the first day gives a negative result and so -1.
  long long day = dayNumber(now.tm_year, now.tm_yday) - first;
  return day >= 0 && day < kTaskDays ? static_cast<int>(day) : -1;
}

NewTaskData KLBaseDataCenter::GetTodayNewTask() {
  NewTaskData task;
  task.day = isInNewTaskDay();
  // Returning here keeps -1 from being used as an index into kTasks.
  if (task.day == -1) return task;
  const TaskRow& row = kTasks[task.day];
  task.received = loadInt(claimedName(task.day)) != 0;
  task.level = row.level;
  task.text = KLStringManger::TongGuoDiJiGuan(row.stars, row.level);
  task.item1 = row.item1;
  task.count1 = row.count1;
  task.item2 = row.item2;
  task.count2 = row.count2;
  task.stars = row.stars;
  return task;
}

// Only records the claim; it neither checks the conditions nor pays the items, so callers ask
// isCanGetNewTaskAward first.
void KLBaseDataCenter::GetNewTaskAward(int day) { saveInt(claimedName(day), 1); }

bool KLBaseDataCenter::isCanGetNewTaskAward(const NewTaskData& task) {
  // Uses the received flag in the record passed in, not the stored one, so a record fetched before
  // a claim still reads as unclaimed.
  return task.day != -1 && !task.received && GetCurMaxPassLevel() >= task.level &&
         loadInt("PassLevelStar_" + decimal(task.level)) >= task.stars;
}
