/*
 * Gives the benches one offscreen window per process and turns measured CPU time and quad counts
 * into benchmark counters. A FrameTimer adds up seconds frame by frame. The report methods run
 * after the timing loop and leave the division by iterations to the library.
 */
#include "bench/support/offscreen_frames.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/services/file_utils.h"

namespace gbbench {

void useOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

eng::platform::Window& offscreenWindow(const char* bench, const char* assetRoot) {
  static eng::platform::Window& window = *[&] {
    // Set before the window opens, since SDL reads the variable when its video side starts.
    useOffscreenVideo();
    eng::files::setAssetRoot(assetRoot);
    eng::platform::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    std::string error;
    auto made = eng::platform::Window::open(options, error);
    if (!made) {
      std::fprintf(stderr, "%s: %s\n", bench, error.c_str());
      std::exit(1);
    }
    std::fprintf(stderr, "%s: %s\n", bench, made->context().description().c_str());
    // Never deleted, so the reference stays good until exit; later calls get this window whatever
    // they pass.
    return made.release();
  }();
  return window;
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void FrameTimer::reportTime(const char* counter, double perSecond) {
  // With perSecond 1e6, 0.03 s over 10 iterations reports 3000.
  state_.counters[counter] = benchmark::Counter(seconds_ * perSecond, benchmark::Counter::kAvgIterations);
}

void FrameTimer::reportFrame() {
  reportTime("main_thread_cpu_us", 1e6);
  state_.counters["draw_calls"] = window_.renderer().stats().drawCalls;
  state_.counters["quads"] = window_.renderer().stats().quads;
}

void CountingRenderer::reportQuads(benchmark::State& state) const {
  state.counters["quads"] = benchmark::Counter(static_cast<double>(quads_), benchmark::Counter::kAvgIterations);
}

}  // namespace gbbench
