// Which stages are passed, their best ratings and the star total.
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/data/stored_int.h"

using namespace kldata;

namespace {

constexpr int kTaskStartStage = 5;
// The game's one source of diamonds besides a store: the first three-star win of a stage.
constexpr int kFirstThreeStarDiamonds = 2;

std::string starName(int level) { return "PassLevelStar_" + decimal(level); }

}  // namespace

int KLBaseDataCenter::GetCurMaxPassLevel() { return loadInt("CurPassMaxLevelNum"); }

int KLBaseDataCenter::GetCurAllStarNum() { return loadInt("CurAllStarNum"); }

// Stages are passed in order, so the highest passed one decides for all below it. A stage above it
// gets zero stars without its rating being read.
LevelPassData KLBaseDataCenter::GetPassLevelData(int level) {
  LevelPassData data;
  data.level = level;
  data.passed = level <= kStageCount && level <= GetCurMaxPassLevel();
  data.stars = data.passed ? loadInt(starName(level)) : 0;
  return data;
}

// The star total grows only by improvement: a stage rated 1 and replayed for 3 adds 2, and a worse
// replay leaves both rating and total as they were.
void KLBaseDataCenter::SavePassLevelData(LevelPassData result) {
  if (result.level > kStageCount) return;
  int total = GetCurAllStarNum();
  if (GetCurMaxPassLevel() < result.level) {
    saveInt("PassLevel_" + decimal(result.level), result.level);
    saveInt(starName(result.level), result.stars);
    saveInt("CurPassMaxLevelNum", result.level);
    total = addClamped(total, result.stars);
    // Only the first win of this stage starts the task days; a replay takes the other branch and
    // cannot restart them.
    if (result.level == kTaskStartStage) iniNewTask();
  } else {
    int best = loadInt(starName(result.level));
    if (best < result.stars) {
      saveInt(starName(result.level), result.stars);
      // Widened before subtracting, so that a damaged stored rating cannot overflow int.
      total = addClamped(total, static_cast<long long>(result.stars) - best);
    }
  }
  saveInt("CurAllStarNum", total);
}

// The thirds use integer division: with a goal of 100, 33 points give one star, 66 two and 100
// three.
int KLBaseDataCenter::getStartNum(int score, int goal) {
  int third = goal / 3;
  if (score >= goal) return 3;
  if (score >= 2 * third) return 2;
  if (score >= third) return 1;
  return 0;
}

// Ask before SavePassLevelData stores the win: afterwards the rating is already 3 and the answer
// is 0. A stage not yet passed counts as zero stars.
int KLBaseDataCenter::GetThreeStarZuanShi(int level, int stars) {
  if (stars < 3 || level < 1 || level > kStageCount) return 0;
  return GetPassLevelData(level).stars < 3 ? kFirstThreeStarDiamonds : 0;
}
