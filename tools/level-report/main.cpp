// glazeberry-report: plays stages with a simulated player and reports how hard each one is.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include "tools/level-report/report_options.h"
#include "tools/level-report/report_writers.h"
#include "tools/level-report/worker_pool.h"

namespace {

using Clock = std::chrono::steady_clock;

void drawProgress(std::size_t done, std::size_t total, double seconds) {
  constexpr int kWidth = 40;
  // Multiplying before dividing keeps the fraction in whole numbers: 30 of 120 plays fill 40 * 30
  // / 120 = 10 marks.
  const int filled = static_cast<int>(kWidth * done / std::max<std::size_t>(total, 1));
  // The precision cuts the row of marks to the filled part and the width pads the rest, so the bar
  // keeps its length while the carriage return redraws it in place.
  std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu plays  %.0f s", filled, "########################################",
               kWidth - filled, "", done, total, seconds);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace level_report;
  std::string error;
  const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "glazeberry-report: %s\n%s", error.c_str(), kUsage);
    // Exit status 2 means the run could not start; 1, further down, means that playing or writing
    // failed.
    return 2;
  }
  if (options->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::error_code ec;
  std::filesystem::create_directories(options->outDir, ec);
  if (ec) {
    std::fprintf(stderr, "glazeberry-report: %s: %s\n", options->outDir.c_str(), ec.message().c_str());
    return 2;
  }

  // Stage by stage, seeds ascending. Later slices depend on this order: the plays of the i-th
  // listed stage start at i * options->plays.
  std::vector<playtest::PlaySettings> plays;
  for (int stage : options->stages) {
    for (int seed = 1; seed <= options->plays; ++seed) {
      playtest::PlaySettings s;
      s.stage = stage;
      s.seed = static_cast<uint32_t>(seed);
      s.player = options->player;
      s.movePace = options->movePace;
      s.useItems = options->useItems;
      s.playerSettings = options->playerSettings;
      plays.push_back(s);
    }
  }
  // hardware_concurrency may return 0 when the count is unknown, so at least one worker is used.
  const int jobs = options->jobs > 0 ? options->jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  // One line per stage as soon as it and every stage before it are done.
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::vector<playtest::PlayResult> results;
  std::map<int, int> left;
  // Plays still to finish, by stage number.
  for (int stage : options->stages) left[stage] = options->plays;
  std::size_t done = 0, printed = 0;
  // Below zero, so the first finished play draws the bar at once.
  double lastDraw = -1;
  std::vector<playtest::PlayResult> finished(plays.size());
  const bool tty = isatty(STDERR_FILENO);
  // Called with a play's index in plays and its result. It changes the counters without a lock, so
  // calls must not overlap.
  auto progress = [&](std::size_t index, const playtest::PlayResult& r) {
    finished[index] = r;
    ++done;
    --left[r.stage];
    bool wrote = false;
    // Plays can finish out of order. If stage 2 completes before stage 1, its line waits, and the
    // call that completes stage 1 prints both.
    while (printed < options->stages.size() && left[options->stages[printed]] == 0) {
      const int stage = options->stages[printed];
      const auto first = finished.begin() + static_cast<long>(printed) * options->plays;
      // Erases the progress bar so the summary line starts on a clean row; the escape code goes
      // only to a terminal.
      if (tty) std::fprintf(stderr, "\r\033[K");
      std::printf("%s\n", summaryLine(summarise(stage, {first, first + options->plays})).c_str());
      std::fflush(stdout);
      ++printed;
      wrote = true;
    }
    const double now = elapsed();
    // Redraws at most about five times a second, except after a summary line, which displaced the
    // bar, and at the last play.
    if (wrote || now - lastDraw > 0.2 || done == plays.size()) {
      drawProgress(done, plays.size(), now);
      lastDraw = now;
    }
  };
  if (!runPlays(plays, jobs, progress, results, error)) {
    std::fprintf(stderr, "\nglazeberry-report: %s\n", error.c_str());
    return 1;
  }
  const double seconds = elapsed();
  std::fprintf(stderr, "\n");

  std::vector<StageSummary> stages;
  for (std::size_t i = 0; i < options->stages.size(); ++i) {
    // The same slicing as in progress, so results must be in the order of plays. With 100 plays a
    // stage, the third listed stage takes entries 200 to 299.
    const auto first = results.begin() + static_cast<long>(i) * options->plays;
    stages.push_back(summarise(options->stages[i], {first, first + options->plays}));
  }
  const std::string dir = options->outDir;
  if (!writePlaysCsv(dir + "/plays.csv", results) || !writeStagesCsv(dir + "/stages.csv", stages)) {
    std::fprintf(stderr, "glazeberry-report: %s: cannot write the tables\n", dir.c_str());
    return 1;
  }
  if (!writeHtmlReport(dir, *options, stages, seconds, error)) {
    std::fprintf(stderr, "glazeberry-report: %s\n", error.c_str());
    return 1;
  }
  // The lower bound on seconds keeps the rate from dividing by zero.
  std::fprintf(stderr, "%zu plays in %.1f s on %d worker%s (%.1f plays/s); report in %s/index.html\n", plays.size(),
               seconds, jobs, jobs == 1 ? "" : "s", plays.size() / std::max(seconds, 1e-9), dir.c_str());
  return 0;
}
