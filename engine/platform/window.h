#pragma once
// The desktop window: an SDL window with its GL context and the scene
// graph's renderer, showing the design area on the largest screen of its
// shape that fits the window, with bars around it (see design_mapping.h).
// Its events drive the director: the left mouse button is the finger,
// Escape and Backspace the back key, F11 toggles full screen, and while the
// window is minimised or hidden the director is paused and nothing is drawn.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/design_mapping.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_renderer.h"

union SDL_Event;

namespace eng::platform {

struct WindowOptions {
  int width = 480;  // screen points
  int height = 853;
  // SDL's offscreen video driver: no display needed, nothing shown.
  bool offscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // Null with a one-line reason in error; noDisplay tells when that reason is
  // that there is no display to open a window on.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error,
                                      bool* noDisplay = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands the pending events to handle(); false once the window asked to quit.
  bool pollEvents();
  // Waits at most timeoutMs for an event and handles everything pending;
  // false once the window asked to quit.
  bool waitEvents(int timeoutMs);
  // One event; false when it asks to quit (the window closed).
  bool handle(const SDL_Event& event);

  // Steps the director by dt, drawing unless the window is minimised.
  // Call present() afterwards to show what was drawn.
  void stepFrame(float dt);
  void present();

  // Minimised or hidden: the director stays paused until the window shows again.
  bool isAsleep() const { return asleep_; }
  bool isFullscreen() const;
  void toggleFullscreen();
  // Resizes the window (screen points), as the user would.
  void resize(int width, int height);

  // Makes this window the director's: its renderer and its frame size (open
  // does it; again after a Director::reset).
  void attach();

  unsigned id() const;
  render::GlContext& context() { return *context_; }
  render::GlRenderer& renderer() { return *renderer_; }
  // The swap waits for the display's refresh.
  bool hasVsync() const;

 private:
  Window() = default;
  void syncFrameSize();
  void sleep();
  void wake();

  std::unique_ptr<render::GlContext> context_;
  std::unique_ptr<render::GlRenderer> renderer_;
  bool offscreen_ = false;
  bool asleep_ = false;
  bool pausedByUs_ = false;  // the director was running when we slept
  bool fingerDown_ = false;
  Vec2 fingerAt_;  // design point of the finger's last event
  render::RectF screen_;  // in window points, from the top-left corner
};

}  // namespace eng::platform
