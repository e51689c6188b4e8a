/*
 * Turns a won stage into stars and rewards and, once the win counts, puts them in the store.
 * winResult only reads the store; storeWin runs the same calculation and then writes.
 */
#include "game/play/kl_stage_result.h"

#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/panels/kl_sign_in_get_iteam_panel.h"

namespace {

constexpr int kStaminaReward = 5;
constexpr int kFirstGoldStage = 11;

// Gold by the last stage of a range and the stars (1, 2, 3).
struct GoldRow {
  int lastStage;
  std::array<int, 3> gold;
};
constexpr GoldRow kGoldTable[] = {
    {30, {180, 300, 450}},
    {60, {200, 400, 600}},
    {90, {400, 600, 800}},
    {120, {500, 700, 1000}},
};

// Takes the first row whose lastStage is not below the stage, so the rows must stay in ascending
// order: stage 45 with 2 stars skips row 30 and gets 400 from row 60. Stages past 120 get 0.
int goldFor(int stage, int stars) {
  if (stage < kFirstGoldStage || stars < 1) return 0;
  for (const GoldRow& row : kGoldTable)
    if (stage <= row.lastStage) return row.gold[stars - 1];
  return 0;
}

}  // namespace

std::vector<IteamData> rewardsOf(const KLStageResult& result) {
  return {result.rewards.begin(), result.rewards.begin() + result.rewardCount};
}

KLStageResult winResult(int stage, int score, int threeStarScore) {
  KLStageResult r;
  r.stage = stage;
  r.score = score;
  r.threeStarScore = threeStarScore;
  r.stars = KLBaseDataCenter::getStartNum(score, threeStarScore);
  r.firstWin = stage > KLBaseDataCenter::GetCurMaxPassLevel();
  r.rewards[r.rewardCount++] = {kStaminaId, kStaminaReward};
  if (stage >= kFirstGoldStage) r.rewards[r.rewardCount++] = {kGoldId, goldFor(stage, r.stars)};
  // Zero diamonds add no entry, so rewardCount stays the number of filled slots that rewardsOf
  // copies.
  if (const int diamonds = KLBaseDataCenter::GetThreeStarZuanShi(stage, r.stars))
    r.rewards[r.rewardCount++] = {kDiamondId, diamonds};
  return r;
}

KLStageResult storeWin(int stage, int score, int threeStarScore) {
  // Taken before the saves below, since firstWin and the diamonds depend on what the store holds
  // beforehand.
  KLStageResult r = winResult(stage, score, threeStarScore);
  kldata::OneFlush together;
  KLBaseDataCenter::SavePassLevelData({stage, true, r.stars});
  KLBaseDataCenter::SaveMagicCountDownTime();
  KLSignInGetIteamPanel::CreditIteams(rewardsOf(r));
  r.granted = true;
  return r;
}
