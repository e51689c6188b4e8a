/*
 * Condenses the plays of one stage into a StageSummary. summarise counts and sums in a single
 * pass, then derives rates, means and quartiles from those totals with the help of wilsonInterval
 * and quantile.
 */
#include "tools/level-report/stage_summary.h"

#include <algorithm>
#include <cmath>

#include "game/play/stage_time_table.h"

namespace level_report {

Interval wilsonInterval(int wins, int plays) {
  // Without plays nothing is known, so the interval is the full range. Otherwise 100 wins of 100
  // give about 0.963 to 1, not a width of zero.
  if (plays <= 0) return {0, 1};
  constexpr double z = 1.959963984540054;
  const double n = plays, p = wins / n, z2 = z * z;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // For 10, 20, 30, 40 and q = 0.25 the position is 0.75, giving 17.5.
  const double at = q * (values.size() - 1);
  const std::size_t lo = static_cast<std::size_t>(at);
  const std::size_t hi = std::min(lo + 1, values.size() - 1);
  return values[lo] + (values[hi] - values[lo]) * (at - lo);
}

StageSummary summarise(int stage, const std::vector<playtest::PlayResult>& plays) {
  StageSummary s;
  s.stage = stage;
  s.timed = isTimedStage(stage);
  s.plays = static_cast<int>(plays.size());
  std::vector<double> scores;
  double movesLeft = 0, secondsLeft = 0, movesMade = 0;
  int reshuffled = 0;
  for (const playtest::PlayResult& r : plays) {
    scores.push_back(r.score);
    movesMade += r.movesMade;
    s.stageScore = r.stageScore;
    s.stuck += r.outcome == playtest::Outcome::Stuck;
    reshuffled += r.reshuffles > 0;
    ++s.stars[std::clamp<int>(r.stars, 0, 3)];
    // Losses stop here, so the means of what was left cover wins alone.
    if (r.outcome != playtest::Outcome::Won) continue;
    ++s.wins;
    movesLeft += std::max(r.movesLeft, 0);
    secondsLeft += std::max(r.secondsLeft, 0);
  }
  // Returns the defaults before the divisions by the number of plays.
  if (s.plays == 0) return s;
  s.winRate = double(s.wins) / s.plays;
  s.winInterval = wilsonInterval(s.wins, s.plays);
  if (s.wins > 0) {
    s.meanMovesLeft = movesLeft / s.wins;
    s.meanSecondsLeft = secondsLeft / s.wins;
  }
  s.meanMovesMade = movesMade / s.plays;
  s.scoreQ1 = quantile(scores, 0.25);
  s.scoreMedian = quantile(scores, 0.5);
  s.scoreQ3 = quantile(scores, 0.75);
  s.reshuffleShare = double(reshuffled) / s.plays;
  return s;
}

}  // namespace level_report
