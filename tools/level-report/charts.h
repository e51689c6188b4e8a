#pragma once
// The report's charts, drawn with cairo into PNG files. Each returns false when the file
// cannot be written.
#include <string>
#include <vector>

#include "tools/level-report/stage_summary.h"

namespace level_report {

struct ChartSize {
  int width = 960;
  int height = 320;
};

// Win rate per stage with its 95% interval; the 5% and 97% lines and the magic doors.
bool drawWinRateChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size = {});
// Moves left on wins (seconds left on timed stages, in a second colour, divided by three).
bool drawMovesLeftChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size = {});
// Score quartiles against the three-star score, with the star thresholds.
bool drawScoreChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size = {});
// Share of plays ending with 0, 1, 2 and 3 stars.
bool drawStarsChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size = {});
// Share of plays in which the board had to reshuffle.
bool drawReshuffleChart(const std::vector<StageSummary>& stages, const std::string& path, ChartSize size = {});

}  // namespace level_report
