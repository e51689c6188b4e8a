#pragma once
// What the plays of one stage say about it.
#include <array>
#include <vector>

#include "tools/playtest/play_runner.h"

namespace level_report {

struct Interval {
  double low = 0, high = 0;
};

// The 95% Wilson score interval of `wins` out of `plays`.
Interval wilsonInterval(int wins, int plays);

// The q-quantile (0..1) of the values, by linear interpolation; 0 for none.
double quantile(std::vector<double> values, double q);

struct StageSummary {
  int stage = 0;
  bool timed = false;
  int plays = 0;
  int wins = 0;
  int stuck = 0;
  double winRate = 0;
  Interval winInterval;
  double meanMovesLeft = 0;     // on wins of move stages
  double meanSecondsLeft = 0;   // on wins of timed stages
  double meanMovesMade = 0;
  int stageScore = 0;
  double scoreQ1 = 0, scoreMedian = 0, scoreQ3 = 0;
  std::array<int, 4> stars{};  // plays ending with 0..3 stars (losses have 0)
  double reshuffleShare = 0;   // share of plays with at least one reshuffle
};

// The plays of one stage, in seed order.
StageSummary summarise(int stage, const std::vector<playtest::PlayResult>& plays);

}  // namespace level_report
