/*
 * Writes the results of a run as two CSV tables, an HTML page with its charts, and one text line
 * per stage for the terminal. The tables keep rates as fractions, while the page and the terminal
 * line show them as percentages. The file writers report failure through their return value, and
 * writeHtmlReport also fills in a message naming the file. They do not create folders, so the
 * output folder has to exist first.
 */
#include "tools/level-report/report_writers.h"

#include <cstdio>
#include <fstream>

#include "tools/level-report/charts.h"

namespace level_report {

namespace {

// Results longer than 511 characters are cut off. The values pass through C varargs, so they must
// match fmt exactly and a std::string has to be given as c_str().
std::string format(const char* fmt, auto... values) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, fmt, values...);
  return buffer;
}

}  // namespace

bool writePlaysCsv(const std::string& path, const std::vector<playtest::PlayResult>& plays) {
  std::ofstream out(path);
  // The header and the row below list the same columns in the same order; change them together.
  out << "stage,seed,outcome,moves_made,moves_left,seconds_left,score,three_star_score,stars,reshuffles,"
         "targets_left,frames\n";
  for (const playtest::PlayResult& r : plays)
    out << r.stage << ',' << r.seed << ',' << playtest::outcomeName(r.outcome) << ',' << r.movesMade << ','
        << r.movesLeft << ',' << r.secondsLeft << ',' << r.score << ',' << r.stageScore << ',' << r.stars << ','
        << r.reshuffles << ',' << r.targetsLeft << ',' << r.frames << '\n';
  // A failed open marks the stream as bad and turns the writes into no-ops, so one test here
  // covers it.
  return static_cast<bool>(out);
}

bool writeStagesCsv(const std::string& path, const std::vector<StageSummary>& stages) {
  std::ofstream out(path);
  out << "stage,timed,plays,wins,stuck,win_rate,win_low95,win_high95,mean_moves_left,mean_seconds_left,"
         "mean_moves_made,three_star_score,score_q1,score_median,score_q3,stars0,stars1,stars2,stars3,"
         "reshuffle_share\n";
  // Rates keep four decimals as fractions, so 0.8731 is 87.31%. The timed flag is written as 1 or
  // 0.
  for (const StageSummary& s : stages)
    out << format("%d,%d,%d,%d,%d,%.4f,%.4f,%.4f,%.2f,%.2f,%.2f,%d,%.0f,%.0f,%.0f,%d,%d,%d,%d,%.4f\n", s.stage,
                  s.timed ? 1 : 0, s.plays, s.wins, s.stuck, s.winRate, s.winInterval.low, s.winInterval.high,
                  s.meanMovesLeft, s.meanSecondsLeft, s.meanMovesMade, s.stageScore, s.scoreQ1, s.scoreMedian,
                  s.scoreQ3, s.stars[0], s.stars[1], s.stars[2], s.stars[3], s.reshuffleShare);
  return static_cast<bool>(out);
}

std::string summaryLine(const StageSummary& s) {
  // All three forms are eight characters wide for values below 1000, which keeps the columns after
  // them aligned. Without wins there is no mean to show, hence the dash.
  std::string left = s.wins == 0 ? "   -    " : s.timed ? format("%5.1f s ", s.meanSecondsLeft) : format("%5.1f mv", s.meanMovesLeft);
  // T marks a timed stage. The temporary strings behind c_str() live until the end of this
  // statement, so they are still valid while format reads them.
  return format("stage %3d%s  win %5.1f%% [%5.1f, %5.1f]  left %s  score %6.0f / %6d  stars %3d %3d %3d %3d  "
                "reshuffle %4.1f%%%s",
                s.stage, s.timed ? "T" : " ", 100 * s.winRate, 100 * s.winInterval.low, 100 * s.winInterval.high,
                left.c_str(), s.scoreMedian, s.stageScore, s.stars[0], s.stars[1], s.stars[2], s.stars[3],
                100 * s.reshuffleShare, s.stuck ? format("  STUCK %d", s.stuck).c_str() : "");
}

bool writeHtmlReport(const std::string& dir, const ReportOptions& options, const std::vector<StageSummary>& stages,
                     double seconds, std::string& error) {
  // Pairs a file name with its drawing function. The same table drives the drawing and the image
  // tags, so a chart added here appears on the page too.
  struct Chart {
    const char* file;
    bool (*draw)(const std::vector<StageSummary>&, const std::string&, ChartSize);
  };
  const Chart charts[] = {
      {"win_rate.png", drawWinRateChart},     {"moves_left.png", drawMovesLeftChart},
      {"scores.png", drawScoreChart},         {"stars.png", drawStarsChart},
      {"reshuffles.png", drawReshuffleChart},
  };
  for (const Chart& c : charts) {
    // Default arguments are lost through a function pointer, so the size is passed explicitly; {}
    // gives the default 960 by 320. The first chart that fails ends the report before the page is
    // written.
    if (!c.draw(stages, dir + "/" + c.file, {})) {
      error = dir + "/" + c.file + ": cannot write the chart";
      return false;
    }
  }
  std::ofstream out(dir + "/index.html");
  out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Glazeberry level report</title>\n"
         "<style>body{font-family:sans-serif;margin:24px;color:#223}table{border-collapse:collapse;font-size:13px}"
         "td,th{padding:2px 8px;text-align:right;border-bottom:1px solid #ddd}tr.timed{background:#fff4e6}"
         "td.bad{color:#c02}img{display:block;margin:12px 0}</style></head><body>\n";
  out << "<h1>Level report</h1>\n<p>Player <b>" << playtest::playerName(options.player) << "</b>, " << options.plays
      << " plays per stage (seeds 1 to " << options.plays << "), " << stages.size() << " stages"
      << (options.useItems ? ", with the start-of-stage colour item" : "") << ", timed stages at one move per "
      << options.movePace << " s; " << format("%.1f", seconds) << " s. Timed stages are shaded.</p>\n";
  // The names are relative to the page, so the folder can be moved as a whole.
  for (const Chart& c : charts) out << "<img src=\"" << c.file << "\" alt=\"" << c.file << "\">\n";
  out << "<table><tr><th>stage</th><th>plays</th><th>win rate</th><th>95% interval</th><th>moves left</th>"
         "<th>seconds left</th><th>median score</th><th>three-star score</th><th>0*</th><th>1*</th><th>2*</th>"
         "<th>3*</th><th>reshuffles</th><th>stuck</th></tr>\n";
  for (const StageSummary& s : stages) {
    // Uses the same limits as the guide lines of the win-rate chart. The first ten stages may be
    // easy: 98% is marked on stage 11 but not on stage 5, while 3% is marked on either.
    const bool outOfLine = s.winRate < 0.05 || (s.stage > 10 && s.winRate > 0.97);
    out << "<tr" << (s.timed ? " class=\"timed\"" : "") << "><td>" << s.stage << "</td><td>" << s.plays << "</td>"
        << "<td" << (outOfLine ? " class=\"bad\"" : "") << ">" << format("%.1f%%", 100 * s.winRate) << "</td><td>"
        << format("%.1f&ndash;%.1f%%", 100 * s.winInterval.low, 100 * s.winInterval.high) << "</td><td>"
        << (s.timed ? "" : format("%.1f", s.meanMovesLeft)) << "</td><td>"
        << (s.timed ? format("%.1f", s.meanSecondsLeft) : "") << "</td><td>" << format("%.0f", s.scoreMedian)
        << "</td><td>" << s.stageScore << "</td>";
    for (int k = 0; k < 4; ++k) out << "<td>" << s.stars[k] << "</td>";
    out << "<td>" << format("%.1f%%", 100 * s.reshuffleShare) << "</td><td>" << s.stuck << "</td></tr>\n";
  }
  out << "</table>\n</body></html>\n";
  if (!out) {
    error = dir + "/index.html: cannot write the page";
    return false;
  }
  return true;
}

}  // namespace level_report
