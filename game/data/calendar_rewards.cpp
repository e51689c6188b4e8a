// The daily sign-in cycle and the seven task days.
#include <algorithm>
#include <array>

#include "game/data/game_clock.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/data/save_store.h"
#include "game/data/stored_int.h"
#include "game/data/year_clock.h"

using namespace kldata;

namespace {

const std::array<IteamData, kSignInDays> kSignInRewards = {{{kGoldId, 3000},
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

constexpr const char* kSignInDayKey = "SignInDay";

// Calendar days from the day the sign-in was last evaluated to today, 2 for
// any longer gap. Negative when today lies before it: the clock was set back
// a day or more, or local time fell back over midnight.
int daysSinceSignInDay(int lastDay, const Moment& now) {
  const int today = now.local.tm_yday;
  const long year = now.local.tm_year + 1900L;
  const double utc = readDouble(utcName(kSignInDayKey));
  if (!readsAsDay(utc, lastDay)) {
    // Only the day-of-year is known (a save from before): today, yesterday
    // (across New Year too) or a day missed.
    if (lastDay == today) return 0;
    const bool yesterday = lastDay == today - 1 || (today == 0 && lastDay == daysInYear(year - 1) - 1);
    return yesterday ? 1 : 2;
  }
  if (utc > now.utc) return -1;
  // Within three days the days of the year tell the gap, across New Year too.
  if (now.utc - utc >= 3 * kSecondsPerDay) return 2;
  int days = today - lastDay;
  if (days < -183) days += daysInYear(year - 1);
  if (days > 183) days -= daysInYear(year);
  return std::min(days, 2);
}

}  // namespace

SignInIteam KLBaseDataCenter::GetSignInIteam() {
  const Moment now = gameNow();
  int lastDay = loadInt(kSignInDayKey);
  bool signedThen = loadInt("IsSignInTodayDay") != 0;
  int position = loadInt("SignInNum");
  // A damaged position must not index past the seven rewards.
  if (position < 0 || position >= kSignInDays) position = 0;

  SignInIteam answer;
  answer.items = kSignInRewards;
  const int days = daysSinceSignInDay(lastDay, now);
  if (days <= 0) {
    // Still the day last evaluated; a clock set back keeps it so, so that
    // no day is signed twice and no cycle restarts.
    answer.signedToday = signedThen;
    answer.signInNum = position;
    return answer;
  }
  const bool continues = days == 1 && signedThen;
  OneFlush evaluated;
  writeDouble(utcName(kSignInDayKey), now.utc);
  saveInt(kSignInDayKey, now.local.tm_yday);
  saveInt("IsSignInTodayDay", 0);
  saveInt("SignInNum", continues ? position : 0);
  answer.signInNum = continues ? position : 0;
  return answer;
}

void KLBaseDataCenter::SignIn() {
  saveInt("IsSignInTodayDay", 1);
  int position = loadInt("SignInNum");
  saveInt("SignInNum", position >= kSignInDays - 1 ? 0 : position + 1);
}

void KLBaseDataCenter::iniNewTask() {
  const std::tm now = gameNow().local;
  saveInt("FirstLandedDayTime", now.tm_yday);
  saveInt("FirstLandedYearTime", now.tm_year);
  saveInt("TodayIsLingQuIteam", 0);
  for (int day = 0; day < kTaskDays; ++day) saveInt(claimedName(day), 0);
}

int KLBaseDataCenter::isInNewTaskDay() {
  if (GetCurMaxPassLevel() <= 4) return -1;
  const std::tm now = gameNow().local;
  long long first = dayNumber(loadInt("FirstLandedYearTime"), loadInt("FirstLandedDayTime"));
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
  if (task.day < 0 || task.day >= kTaskDays || task.received) return false;
  // A later day's reward claimed: the clock was set back to this day, whose
  // reward was not claimed on it.
  for (int later = task.day + 1; later < kTaskDays; ++later)
    if (loadInt(claimedName(later)) != 0) return false;
  return GetCurMaxPassLevel() >= task.level && loadInt("PassLevelStar_" + decimal(task.level)) >= task.stars;
}
