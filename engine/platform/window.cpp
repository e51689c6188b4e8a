#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/director.h"

namespace eng::platform {
namespace {

constexpr int kFinger = 0;  // the mouse is the one finger

Director& director() { return *Director::getInstance(); }

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error,
                                     bool* noDisplay) {
  if (noDisplay) *noDisplay = false;
  // Without a display variable, SDL would try its drivers one by one and
  // some print their own complaints; the answer is known already.
  if (!options.offscreen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("SDL_VIDEODRIVER")) {
    error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    if (noDisplay) *noDisplay = true;
    return nullptr;
  }
  // SDL's X11 back end drops a click that comes with the focus (the one that
  // brings the window back): on a phone every touch counts, so here too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  render::ContextOptions context;
  context.width = options.width;
  context.height = options.height;
  context.offscreen = options.offscreen;
  context.vsync = options.vsync;
  std::unique_ptr<Window> self(new Window);
  self->context_ = render::GlContext::create(context, error);
  if (!self->context_) {
    if (noDisplay) *noDisplay = !options.offscreen && error.rfind("no display", 0) == 0;
    return nullptr;
  }
  self->renderer_ = render::GlRenderer::create(*self->context_, error);
  if (!self->renderer_) return nullptr;
  self->offscreen_ = options.offscreen;
  self->attach();
  return self;
}

// The director may have been given another renderer since, which must stay. The members go after
// this body in reverse order, so the renderer is destroyed while its GL context still exists.
Window::~Window() {
  if (renderer_ && director().getRenderer() == renderer_.get()) director().setRenderer(nullptr);
}

void Window::attach() {
  syncFrameSize();
  director().setRenderer(renderer_.get());
}

unsigned Window::id() const { return SDL_GetWindowID(context_->window()); }

void Window::syncFrameSize() {
  // Mouse positions come in window points, so the director's frame, the
  // screen inside the window, is measured in them too; the GPU side cuts the
  // same screen out of the drawable's pixels.
  int w = 0, h = 0;
  SDL_GetWindowSize(context_->window(), &w, &h);
  const Size& design = director().getWinSize();
  const render::RectF s = render::designScreen(float(w), float(h), design.width, design.height);
  // A window or design area without size gives an empty rectangle; the last usable screen_ and
  // frame size then stay.
  if (s.width <= 0 || s.height <= 0) return;
  screen_ = s;
  director().setFrameSize(s.width, s.height);
}

void Window::resize(int width, int height) {
  SDL_SetWindowSize(context_->window(), width, height);
  syncFrameSize();
}

bool Window::hasVsync() const { return !offscreen_ && SDL_GL_GetSwapInterval() != 0; }

bool Window::isFullscreen() const {
  return SDL_GetWindowFlags(context_->window()) & SDL_WINDOW_FULLSCREEN;
}

void Window::toggleFullscreen() {
  SDL_SetWindowFullscreen(context_->window(), isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Syncs at once; if the window system applies the change later, SIZE_CHANGED syncs again.
  syncFrameSize();
}

void Window::sleep() {
  // Minimised and hidden can both arrive. A second pass would find the director already paused,
  // clear pausedByUs_, and wake() would never resume it.
  if (asleep_) return;
  asleep_ = true;
  pausedByUs_ = !director().isPaused();
  if (pausedByUs_) director().pause();
}

void Window::wake() {
  if (!asleep_) return;
  asleep_ = false;
  // A director that was already paused before the window slept stays paused.
  if (pausedByUs_) director().resume();
  pausedByUs_ = false;
}

// handle() stands first in the && so that events queued behind a quit are still handled, while the
// result stays false.
bool Window::pollEvents() {
  SDL_Event event;
  bool running = true;
  while (SDL_PollEvent(&event)) running = handle(event) && running;
  return running;
}

bool Window::waitEvents(int timeoutMs) {
  // SDL's offscreen driver cannot wait for an event, so SDL would look for
  // one every millisecond, a dozen wake-ups a frame; nothing reaches it but
  // what the process itself pushes, which the next look handles.
  if (offscreen_ && timeoutMs >= 0) {
    SDL_Delay(Uint32(timeoutMs));
    return pollEvents();
  }
  SDL_Event event;
  const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
  bool running = !got || handle(event);
  return pollEvents() && running;
}

bool Window::handle(const SDL_Event& event) {
  EventDispatcher& input = *director().getEventDispatcher();
  auto design = [this](int x, int y) {
    return director().convertWindowToDesign(Vec2(float(x) - screen_.x, float(y) - screen_.y));
  };
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != id()) return true;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED: syncFrameSize(); break;
        // Shown again, the window may have lost its picture, which unchanged frames would not draw.
        case SDL_WINDOWEVENT_EXPOSED: renderer_->redrawWhole(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: sleep(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: wake(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A drag that leaves with the focus never sees its button go up.
          if (fingerDown_) input.injectTouchCancelled(kFinger, fingerAt_);
          fingerDown_ = false;
          break;
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
        fingerDown_ = true;
        fingerAt_ = design(event.button.x, event.button.y);
        input.injectTouchBegan(kFinger, fingerAt_);
      }
      return true;
    case SDL_MOUSEMOTION:
      if (fingerDown_) {
        fingerAt_ = design(event.motion.x, event.motion.y);
        input.injectTouchMoved(kFinger, fingerAt_);
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
        fingerDown_ = false;
        input.injectTouchEnded(kFinger, design(event.button.x, event.button.y));
      }
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return true;
      const bool down = event.type == SDL_KEYDOWN;
      switch (event.key.keysym.sym) {
        case SDLK_F11:
          if (down) toggleFullscreen();
          break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          down ? input.injectKeyPressed(KeyCode::Escape) : input.injectKeyReleased(KeyCode::Escape);
          break;
        case SDLK_BACKSPACE:
          down ? input.injectKeyPressed(KeyCode::Backspace) : input.injectKeyReleased(KeyCode::Backspace);
          break;
      }
      return true;
    }
  }
  return true;
}

void Window::stepFrame(float dt) {
  if (asleep_) return;
  director().stepFrame(dt);
}

void Window::present() {
  // Without a swap there is no wait for vsync either, so a sleeping window's loop needs another
  // way to block, such as waitEvents().
  if (!asleep_) context_->swap();
}

}  // namespace eng::platform
