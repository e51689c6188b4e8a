#pragma once
// The report's files: plays.csv (one row per play), stages.csv (one row per stage), the
// charts and index.html that shows them; and the terminal's one line per stage.
#include <string>
#include <vector>

#include "tools/level-report/report_options.h"
#include "tools/level-report/stage_summary.h"

namespace level_report {

// Plays in stage, then seed order.
bool writePlaysCsv(const std::string& path, const std::vector<playtest::PlayResult>& plays);
bool writeStagesCsv(const std::string& path, const std::vector<StageSummary>& stages);
// The charts as PNG files beside the page, then the page.
bool writeHtmlReport(const std::string& dir, const ReportOptions& options, const std::vector<StageSummary>& stages,
                     double seconds, std::string& error);

std::string summaryLine(const StageSummary& s);

}  // namespace level_report
