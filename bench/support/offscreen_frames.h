#pragma once
// What the window benches share: SDL's offscreen driver, the offscreen window
// opened once a process, and the main thread's time of frames drawn into it.
#include <benchmark/benchmark.h>

#include "engine/core/render.h"
#include "engine/platform/window.h"
#include "engine/render/gl.h"

namespace gbbench {

// For this process and the programs it starts.
void useOffscreenVideo();

// Opened on the first call, with the assets read from assetRoot; when it
// cannot be, the process ends with one line naming the bench.
eng::platform::Window& offscreenWindow(const char* bench, const char* assetRoot);

// The calling thread's CPU time: the rasteriser's threads are not in it.
double threadCpuSeconds();

// Adds up the main thread's time of each frame, its step and the window's
// stepFrame; the rasteriser's finishing and showing the frame are not timed.
class FrameTimer {
 public:
  FrameTimer(benchmark::State& state, eng::platform::Window& window) : state_(state), window_(window) {}

  template <class Step>
  void frame(Step step) {
    const double before = threadCpuSeconds();
    step();
    window_.stepFrame(1.0f / 60);
    seconds_ += threadCpuSeconds() - before;
    state_.PauseTiming();
    glFinish();
    window_.present();
    state_.ResumeTiming();
  }
  void frame() {
    frame([] {});
  }

  // The main thread's time per frame, as `counter` in units of 1 / perSecond s.
  void reportTime(const char* counter, double perSecond);
  // main_thread_cpu_us, and the draw calls and quads of the last frame.
  void reportFrame();

 private:
  benchmark::State& state_;
  eng::platform::Window& window_;
  double seconds_ = 0;
};

// Counts the quads it is given and draws nothing: a frame's cost without the GPU side.
class CountingRenderer : public eng::Renderer {
 public:
  void submit(const eng::QuadCommand&) override { ++quads_; }
  // The quads counted, per iteration of the state, as its "quads".
  void reportQuads(benchmark::State& state) const;

 private:
  long quads_ = 0;
};

}  // namespace gbbench
