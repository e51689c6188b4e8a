#pragma once
// The result of a won stage: its stars and rewards, and the one place that stores it.
#include <array>
#include <vector>

#include "game/data/data_records.h"

struct KLStageResult {
  int stage = 0;
  int score = 0;
  int threeStarScore = 0;
  int stars = 0;
  // Passed for the first time by this win: the win panel's button leads on to the next stage.
  bool firstWin = false;
  // Stamina always; gold from stage 11 on (a 0-star win there still shows a gold row of 0);
  // diamonds on the stage's first three-star win.
  int rewardCount = 0;
  std::array<IteamData, 3> rewards;
  // The rewards are in the store: nothing that shows them may credit them again.
  bool granted = false;
};

// What a win of `stage` with `score` would bring, read from the store as it is now; nothing
// is written.
KLStageResult winResult(int stage, int score, int threeStarScore);

// Decides a win: the passed stage and its stars, the magic doors' win time and the rewards go
// to the store in one flush. The result comes back marked as granted.
KLStageResult storeWin(int stage, int score, int threeStarScore);

// The rewards a result shows, in order.
std::vector<IteamData> rewardsOf(const KLStageResult& result);
