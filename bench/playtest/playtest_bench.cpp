// Plays per second on one core for the greedy player, and where the time goes: the board's
// frames (the rules board and its turns' clock) or the player's decisions.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tools/playtest/play_runner.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Play n runs with seed n, so repeated runs ask for the same plays and their figures can be
// compared.
void bench(int stage, int plays) {
  double total = 0, deciding = 0;
  long frames = 0, moves = 0;
  int wins = 0;
  for (int seed = 1; seed <= plays; ++seed) {
    playtest::PlaySettings settings;
    settings.stage = stage;
    settings.seed = static_cast<uint32_t>(seed);
    // Started before the runner is built, so the total, and with it the time per frame, includes
    // construction and loading.
    const Clock::time_point start = Clock::now();
    playtest::PlayRunner runner(settings);
    runner.load();
    for (;;) {
      const std::size_t before = runner.moves().size();
      const Clock::time_point t = Clock::now();
      const bool more = runner.advance();
      // A call that added a move counts whole as deciding; the time of the others shows only in
      // the total.
      if (runner.moves().size() != before) deciding += since(t);
      if (!more) break;
    }
    total += since(start);
    frames += runner.result().frames;
    moves += runner.result().movesMade;
    wins += runner.result().outcome == playtest::Outcome::Won;
  }
  // With 2 s in total, 0.5 s deciding and 30000 frames, a frame costs 1e6 * 1.5 / 30000 = 50 us.
  // The max avoids dividing by zero when no move was made.
  std::printf("stage %3d: %d greedy plays in %.2f s = %.1f plays/s per core (%d won); %.0f frames and %.0f moves "
              "per play; %.1f us per frame, %.0f us per decision (%.0f%% of the time)\n",
              stage, plays, total, plays / total, wins, double(frames) / plays, double(moves) / plays,
              1e6 * (total - deciding) / frames, 1e6 * deciding / std::max(moves, 1L), 100 * deciding / total);
}

}  // namespace

int main(int argc, char** argv) {
  const int plays = argc > 1 ? std::atoi(argv[1]) : 200;
  // atoi gives 0 for a word, so that ends here too; bench divides by plays.
  if (plays < 1) {
    std::fprintf(stderr, "usage: bench_playtest [plays per stage, default 200]\n");
    return 2;
  }
  for (int stage : {47, 120}) bench(stage, plays);
  return 0;
}
