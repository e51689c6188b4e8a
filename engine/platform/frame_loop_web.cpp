// The browser's frame loop, in place of frame_loop.cpp: the browser calls one
// frame a display refresh (requestAnimationFrame) and calls none while the
// tab is hidden. Nothing may block the page, so runFrameLoop cannot wait for
// the end: it hands the frames to the browser and does not return
// (emscripten unwinds main and keeps its objects as they are).
//
// For the page's tests (app/web/page.js, behind ?test) it also plays scripts
// while the game runs and names the scene shown.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/director.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/scene_class.h"
#include "engine/platform/script.h"
#include "engine/platform/window.h"
#include "engine/services/settings_store.h"

namespace eng::platform {
namespace {

using Clock = std::chrono::steady_clock;

struct Loop {
  Window* window = nullptr;
  LoopOptions options;
  Clock::time_point last;
  bool fresh = true;  // the next frame is the first, or the first since the tab showed again
  long afterScript = 0;
  bool stopAsked = false;
  std::optional<ScriptPlayer> pageScript;
};
Loop gLoop;

// The end of the game (its exit, or a failed --script): main's closing steps
// never run in a browser, so the store is flushed here as closing it would.
// The page shows why (Module.onGameEnd).
void end(const std::string& why) {
  emscripten_cancel_main_loop();
  if (SettingsStore* store = SettingsStore::shared()) store->flush();
  EM_ASM({ if (Module.onGameEnd) Module.onGameEnd(UTF8ToString($0)); }, why.c_str());
}

// Without a window (headless) the director steps and nothing is drawn.
void frame() {
  Director& director = *Director::getInstance();
  Window* window = gLoop.window;
  if (gLoop.stopAsked || (window && !window->pollEvents())) return end("");
  if (window && window->isAsleep()) return;
  const auto now = Clock::now();
  // The time the tab was hidden is not game time.
  const float dt = gLoop.fresh ? float(director.getAnimationInterval()) : std::chrono::duration<float>(now - gLoop.last).count();
  gLoop.last = now;
  gLoop.fresh = false;

  ScriptPlayer* script = gLoop.options.script;
  if (!script || script->done()) script = gLoop.pageScript && !gLoop.pageScript->done() ? &*gLoop.pageScript : nullptr;
  if (script) {
    script->beforeFrame(director);
    if (script == gLoop.options.script && script->failed()) return end(script->error());
  } else {
    ++gLoop.afterScript;
  }
  if (window)
    window->stepFrame(dt);
  else
    director.stepFrame(dt);
  const bool last = gLoop.options.frames > 0 && gLoop.afterScript >= gLoop.options.frames;
  if (last && gLoop.options.onLastFrame) gLoop.options.onLastFrame();
  // A frame the same as the last one drew nothing: the canvas shows it already.
  if (window && window->renderer().drewFrame()) window->present();
  if (last) end("");
}

// A hidden page may be closed, or killed, without a word: what the game has
// not flushed yet is flushed now, as the desktop does when its window closes.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) {
    if (SettingsStore* store = SettingsStore::shared()) store->flush();
  } else {
    gLoop.fresh = true;
  }
  return EM_FALSE;
}

}  // namespace

void stopFrameLoop() { gLoop.stopAsked = true; }

namespace {

long run(Window* window, const LoopOptions& options) {
  gLoop.window = window;
  gLoop.options = options;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
  emscripten_set_main_loop(frame, 0, 1);  // 0: at the display's rate; 1: main goes no further
  return 0;
}

}  // namespace

long runFrameLoop(Window& window, const LoopOptions& options) { return run(&window, options); }

long runHeadlessLoop(const LoopOptions& options) { return run(nullptr, options); }

}  // namespace eng::platform

using eng::platform::gLoop;

// The page's test steps: the steps of --script, played from the next frame
// on. Returns the reason the text is refused, or "".
extern "C" EMSCRIPTEN_KEEPALIVE const char* gb_play_steps(const char* text) {
  static std::string error;
  error.clear();
  auto steps = eng::platform::parseScript(text, "page", error);
  if (steps) gLoop.pageScript.emplace(std::move(*steps), eng::Director::getInstance()->getAnimationInterval(), "page");
  return error.c_str();
}

// "playing", "done", or the line that tells why a step failed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gb_steps_state() {
  const auto& script = gLoop.pageScript;
  if (script && script->failed()) return script->error().c_str();
  return script && !script->done() ? "playing" : "done";
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* gb_shown_scene() {
  static std::string name;
  name = eng::platform::shownSceneClass(eng::Director::getInstance()->getRunningScene());
  return name.c_str();
}
