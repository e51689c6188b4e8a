#pragma once
// Plays many stages at once on worker threads. A play is a rules board and a simulated
// player with dice of their own and no process state, so each worker takes the next play as
// it becomes free. Each play depends only on its own settings: the results are the same
// whatever the number of workers.
#include <functional>
#include <string>
#include <vector>

#include "tools/playtest/play_runner.h"

namespace level_report {

// Called on the calling thread for every finished play, in the order they finish.
using ProgressFn = std::function<void(std::size_t index, const playtest::PlayResult& result)>;

// Results in the order of `plays`. With one worker everything runs on the calling thread. When
// no worker thread can be started, false and a one-line message in `error`.
bool runPlays(const std::vector<playtest::PlaySettings>& plays, int workers, const ProgressFn& progress,
              std::vector<playtest::PlayResult>& results, std::string& error);

}  // namespace level_report
