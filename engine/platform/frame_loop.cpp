#include "engine/platform/frame_loop.h"

#include <chrono>

#include "engine/core/director.h"
#include "engine/platform/script.h"
#include "engine/platform/window.h"

namespace eng::platform {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

bool gStopAsked = false;

// A null window: headless, every frame one interval.
long run(Window* window, const LoopOptions& options) {
  Director& director = *Director::getInstance();
  const Seconds interval(director.getAnimationInterval());
  const auto step = std::chrono::duration_cast<Clock::duration>(interval);
  // With vsync the swap itself waits for the display: wake a little before
  // the frame is due so that it is drawn in time for that refresh, not the
  // one after it.
  const auto early = window && window->hasVsync() ? std::chrono::milliseconds(4) : std::chrono::milliseconds(0);
  auto last = Clock::now();
  auto next = last;
  long drawn = 0, afterScript = 0;
  gStopAsked = false;
  for (;;) {
    if (gStopAsked) break;
    if (window && window->isAsleep()) {
      if (!window->waitEvents(-1)) break;
      last = next = Clock::now();  // the time asleep is not game time
      continue;
    }
    if (window && !window->pollEvents()) break;
    if (window && window->isAsleep()) continue;

    float dt = static_cast<float>(interval.count());
    if (options.realTime) {
      const auto now = Clock::now();
      if (drawn > 0) dt = static_cast<float>(Seconds(now - last).count());
      last = now;
    }
    const bool scripted = options.script && !options.script->done();
    if (scripted) {
      options.script->beforeFrame(director);
      if (options.script->failed()) break;
    }
    if (window)
      window->stepFrame(dt);
    else
      director.stepFrame(dt);
    ++drawn;
    if (!scripted) ++afterScript;
    const bool lastFrame = options.frames > 0 && afterScript >= options.frames;
    if (lastFrame && options.onLastFrame) options.onLastFrame();
    // A frame the same as the last one drew nothing: the screen shows it already.
    if (window && window->renderer().drewFrame()) window->present();
    if (lastFrame) break;

    if (!options.realTime) continue;
    next += step;
    auto now = Clock::now();
    if (next + step < now) next = now;  // fell behind: carry on from here, do not rush
    bool open = true;
    while (open && now < next - early && !window->isAsleep()) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - early - now).count();
      if (ms < 1) break;
      open = window->waitEvents(static_cast<int>(ms));
      now = Clock::now();
    }
    if (!open) break;
  }
  return drawn;
}

}  // namespace

void stopFrameLoop() { gStopAsked = true; }

long runFrameLoop(Window& window, const LoopOptions& options) { return run(&window, options); }

long runHeadlessLoop(const LoopOptions& options) {
  LoopOptions headless = options;
  headless.realTime = false;
  return run(nullptr, headless);
}

}  // namespace eng::platform
