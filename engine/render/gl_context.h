#pragma once
// The SDL window and its GL context: OpenGL ES 2.0, or desktop GL 2.1 where ES
// is missing; RGBA8, depth 24, stencil 8.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace eng::render {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct ContextOptions {
  std::string title = "Glazeberry";
  int width = 480;  // window size in screen points
  int height = 853;
  // SDL's offscreen video driver (EGL on Mesa's software GL): no display needed.
  bool offscreen = false;
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;
  // Skip OpenGL ES and take the desktop GL 2.1 fallback at once.
  bool desktopGl = false;
  // Copy between framebuffers with glBlitFramebuffer where GL has it; false
  // copies by a quad, as GL ES 2.0 must (for tests of that way).
  bool blit = true;
  // The offscreen pixel buffer keeps its pixels, so frames are drawn right
  // on it; false takes it for a window's back buffer that keeps nothing, so
  // that frames go through a kept copy (for tests of that way).
  bool offscreenKeepsPixels = true;
};

class GlContext {
 public:
  // Null with a one-line reason in error when no window or context can be made,
  // including when there is no display and the offscreen mode was not asked for.
  static std::unique_ptr<GlContext> create(const ContextOptions& options, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* window() const { return window_; }
  PixelSize drawableSize() const;
  // Submits the frame and shows it; offscreen, waits until it is drawn.
  void swap();
  // Swaps so far.
  uint64_t swaps() const { return swaps_; }
  // Makes this context current on the calling thread again, after another.
  void makeCurrent();
  bool isGles() const { return gles_; }
  // The screen keeps its pixels from one frame to the next: offscreen, a
  // pixel buffer that swap() leaves alone; a window whose surface the driver
  // keeps (EGL's preserved swap). Elsewhere a window's back buffer, after a
  // swap, holds whatever the driver left there, unless it tells its age.
  bool keepsScreen() const { return keepsScreen_; }
  // How many swaps ago the window's back buffer was last shown, so that it
  // holds what was drawn before then (EGL's or GLX's buffer age); 0 when
  // the driver does not tell, or the buffer is new.
  int screenAge() const { return age_ ? age_() : 0; }
  // Copies pixels between framebuffers (GL ES 3.0, or desktop GL 3.0), or
  // null where GL cannot.
  using BlitFunction = void (*)(int, int, int, int, int, int, int, int, unsigned, unsigned);
  BlitFunction blit() const { return blit_; }
  int stencilBits() const { return stencilBits_; }
  // "OpenGL ES 3.2 Mesa 22.3.6 on llvmpipe (...)", for logs.
  const std::string& description() const { return description_; }

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  // Asks the driver what keeps the window's pixels, once its context is current.
  void learnWhatKeepsTheScreen(const ContextOptions& options);

  bool gles_ = true;
  bool offscreen_ = false;
  bool keepsScreen_ = false;
  std::function<int()> age_;  // where the driver tells
  uint64_t swaps_ = 0;
  int stencilBits_ = 0;
  BlitFunction blit_ = nullptr;
  std::string description_;
};

}  // namespace eng::render
