#include "engine/platform/frame_loop.h"

#include <SDL.h>

#include <chrono>

#include "engine/core/director.h"
#include "engine/platform/script.h"
#include "engine/platform/window.h"

namespace eng::platform {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

bool gStopAsked = false;

// A window shown again may have lost its picture, which the frames after
// it, if unchanged, would not draw.
int redrawWhenShown(void* window, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED)
    static_cast<Window*>(window)->renderer().redrawWhole();
  return 0;
}

}  // namespace

void stopFrameLoop() { gStopAsked = true; }

long runFrameLoop(Window& window, const LoopOptions& options) {
  Director& director = *Director::getInstance();
  const Seconds interval(director.getAnimationInterval());
  const auto step = std::chrono::duration_cast<Clock::duration>(interval);
  // With vsync the swap itself waits for the display: wake a little before
  // the frame is due so that it is drawn in time for that refresh, not the
  // one after it.
  const auto early = window.hasVsync() ? std::chrono::milliseconds(4) : std::chrono::milliseconds(0);
  auto last = Clock::now();
  auto next = last;
  long drawn = 0, afterScript = 0;
  gStopAsked = false;
  SDL_AddEventWatch(redrawWhenShown, &window);
  for (;;) {
    if (gStopAsked) break;
    if (window.isAsleep()) {
      if (!window.waitEvents(-1)) break;
      last = next = Clock::now();  // the time asleep is not game time
      continue;
    }
    if (!window.pollEvents()) break;
    if (window.isAsleep()) continue;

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
    window.stepFrame(dt);
    ++drawn;
    if (!scripted) ++afterScript;
    const bool last = options.frames > 0 && afterScript >= options.frames;
    if (last && options.onLastFrame) options.onLastFrame();
    // A frame the same as the last one drew nothing: the screen shows it already.
    if (window.renderer().drewFrame()) window.present();
    if (last) break;

    if (!options.realTime) continue;
    next += step;
    auto now = Clock::now();
    if (next + step < now) next = now;  // fell behind: carry on from here, do not rush
    bool open = true;
    while (open && now < next - early && !window.isAsleep()) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - early - now).count();
      if (ms < 1) break;
      open = window.waitEvents(static_cast<int>(ms));
      now = Clock::now();
    }
    if (!open) break;
  }
  SDL_DelEventWatch(redrawWhenShown, &window);
  return drawn;
}

}  // namespace eng::platform
