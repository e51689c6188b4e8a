#pragma once
// Plays many stages at once in worker processes: the engine keeps process-wide state and
// runs on one thread, so each worker is a forked copy of this process playing one play at a
// time. Plays go out one by one as workers become free; each play depends only on its own
// settings, so the results are the same whatever the number of workers.
#include <functional>
#include <string>
#include <vector>

#include "tools/playtest/play_runner.h"

namespace level_report {

// Called in the parent for every finished play, in the order they finish.
using ProgressFn = std::function<void(std::size_t index, const playtest::PlayResult& result)>;

// Results in the order of `plays`. With one worker everything runs in this process. On a
// worker that dies, false and a one-line message in `error`.
bool runPlays(const std::vector<playtest::PlaySettings>& plays, int workers, const ProgressFn& progress,
              std::vector<playtest::PlayResult>& results, std::string& error);

}  // namespace level_report
