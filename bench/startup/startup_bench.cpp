// Start-up: from starting the program to its first frame drawn and shown,
// offscreen (`glazeberry --offscreen --frames 1`), process exit included.
// The save goes to a temporary folder so that every run starts the same way.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "bench/support/offscreen_frames.h"

extern char** environ;

namespace {

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  const std::string saves = (std::filesystem::temp_directory_path() / "glazeberry-bench-startup").string();
  gbbench::useOffscreenVideo();
  std::string app = GB_APP;
  std::string flags[] = {"--offscreen", "--frames", "1", "--seed", "1", "--save-dir", saves};
  char* argv[] = {app.data(), flags[0].data(), flags[1].data(), flags[2].data(), flags[3].data(),
                  flags[4].data(), flags[5].data(), flags[6].data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, app.c_str(), &quiet, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
  std::filesystem::remove_all(saves);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
