#include "engine/render/gl_context.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5_webgl.h>

// A canvas that keeps its pixels after the page shows them lets a frame draw
// only what changed, straight onto it, with no copy of the whole frame; the
// context SDL asks emscripten's EGL for takes these attributes.
EM_JS(void, gb_ask_canvas_to_keep_pixels, (), { EGL.contextAttributes.preserveDrawingBuffer = true; });
#else
static void gb_ask_canvas_to_keep_pixels() {}
#endif

namespace eng::render {
namespace {

void setAttributes(bool gles) {
  SDL_GL_ResetAttributes();
  if (gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Sanitizer builds: the GL driver keeps a few allocations for the life of
// the process, and SDL unloads it when the window closes, after which
// LeakSanitizer can no longer tell whose they were. The driver's libraries
// (those the suppressions below name) stay loaded, and their own
// allocations are skipped by module; a leak of ours still fails the run.
// Only those: pinning every library confuses LeakSanitizer's scan of the
// threads' dynamic TLS at exit.
#if defined(__SANITIZE_ADDRESS__)
#define GB_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GB_LEAK_CHECKED 1
#endif
#endif

#ifdef GB_LEAK_CHECKED
constexpr const char* kSystemModules[] = {"swrast_dri.so", "libgallium", "libEGL_mesa.so", "libGLX_mesa.so",
                                          "libdbus-1.so"};

void keepLibrariesLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        for (const char* module : kSystemModules)
          if (info->dlpi_name && std::strstr(info->dlpi_name, module))
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

// Mesa's shader cache writes new programs to disk from a thread of its own,
// which may still be at it when the process exits; LeakSanitizer's scan of
// the threads then crashes. Sanitizer builds compile their shaders afresh.
void leaveShaderCacheAlone() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 0); }
#else
void keepLibrariesLoaded() {}
void leaveShaderCacheAlone() {}
#endif

bool headlessDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

#ifndef __EMSCRIPTEN__
// Whether a space-separated list of extensions names this one.
bool names(const char* extensions, const char* name) {
  const size_t n = std::strlen(name);
  for (const char* at = extensions; at && (at = std::strstr(at, name)); at += n)
    if ((at == extensions || at[-1] == ' ') && (at[n] == ' ' || at[n] == '\0')) return true;
  return false;
}

// EGL's and GLX's few calls asked here, looked up in the library SDL loaded:
// which of the two it took shows by which one has a context current.
namespace egl {
using Display = void*;
using Surface = void*;
constexpr const char* kLibrary = "libEGL.so.1";
using GetCurrentDisplay = Display (*)();
using GetCurrentSurface = Surface (*)(int);
using QueryString = const char* (*)(Display, int);
using QuerySurface = unsigned (*)(Display, Surface, int, int*);
using SurfaceAttrib = unsigned (*)(Display, Surface, int, int);
constexpr int kExtensions = 0x3055, kDraw = 0x3059, kSwapBehavior = 0x3093, kBufferPreserved = 0x3094,
              kBufferAge = 0x313D;
}  // namespace egl

namespace glx {
using Display = void*;
using Drawable = unsigned long;
constexpr const char* kLibrary = "libGL.so.1";
using GetCurrentDisplay = Display (*)();
using GetCurrentDrawable = Drawable (*)();
using QueryExtensionsString = const char* (*)(Display, int);
using QueryDrawable = void (*)(Display, Drawable, int, unsigned*);
constexpr int kBackBufferAge = 0x20F4;
}  // namespace glx

// Null unless the library is loaded already; it stays loaded with SDL's GL.
template <class F>
F lookUp(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return nullptr;
  const auto f = reinterpret_cast<F>(dlsym(handle, name));
  dlclose(handle);
  return f;
}

#endif

}  // namespace

std::unique_ptr<GlContext> GlContext::create(const ContextOptions& options, std::string& error) {
  leaveShaderCacheAlone();
  if (options.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = options.offscreen
                ? std::string("offscreen video driver unavailable: ") + SDL_GetError()
                : std::string("no display found (") + SDL_GetError() + "); use the offscreen mode";
    return nullptr;
  }
  std::unique_ptr<GlContext> self(new GlContext);
  // With no display SDL falls back to its offscreen driver by itself: a window
  // nobody can see is only right when it was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* env = std::getenv("SDL_VIDEODRIVER");
  const bool asked = options.offscreen || (env && std::strcmp(env, driver ? driver : "") == 0);
  if (headlessDriver(driver) && !asked) {
    error = "no display found; use the offscreen mode";
    return nullptr;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden || options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  // On X11, EGL first: its window surfaces can keep their pixels from one
  // frame to the next, or tell their age, so that only what changed goes
  // onto the screen. GLX where EGL makes no context.
  const bool x11 = driver && std::strcmp(driver, "x11") == 0;
  std::string failures;
  for (bool gles : {true, false}) {
    if (gles && options.desktopGl) continue;
    for (bool viaEgl : {true, false}) {
      if (viaEgl && !x11) continue;
      SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, viaEgl ? "1" : "0");
      setAttributes(gles);
      gb_ask_canvas_to_keep_pixels();
      self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
      if (self->window_) self->context_ = SDL_GL_CreateContext(self->window_);
      if (self->context_) break;
      failures += std::string(failures.empty() ? "" : "; ") + (gles ? "ES 2.0" : "GL 2.1") +
                  (x11 ? (viaEgl ? " by EGL: " : " by GLX: ") : ": ") + SDL_GetError();
      // The window goes, and SDL's GL library with it: the next is loaded afresh.
      if (self->window_) SDL_DestroyWindow(self->window_);
      self->window_ = nullptr;
    }
    if (self->context_) {
      self->gles_ = gles;
      self->offscreen_ = options.offscreen;
      break;
    }
  }
  if (!self->context_) {
    error = "no OpenGL context (" + failures + ")";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
  keepLibrariesLoaded();

  GLint stencil = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  self->stencilBits_ = stencil;
  auto str = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "?";
  };
  self->description_ = std::string(str(GL_VERSION)) + " on " + str(GL_RENDERER);
  // "OpenGL ES 3.2 Mesa ..." or "4.5 (Compatibility Profile) Mesa ...": the
  // function is there only from version 3 on, whatever the loader answers.
  const std::string version = str(GL_VERSION);
  const size_t digit = version.find_first_of("0123456789");
  if (options.blit && digit != std::string::npos && std::atoi(version.c_str() + digit) >= 3)
    self->blit_ = reinterpret_cast<BlitFunction>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
  self->learnWhatKeepsTheScreen(options);
  if (stencil < 8) {
    error = "the GL context has " + std::to_string(stencil) + " stencil bits, clipping needs 8 (" +
            self->description_ + ")";
    return nullptr;
  }
  return self;
}

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize GlContext::drawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

// A window's swap hands the frame to the driver and waits for its pixels.
// The offscreen surface is a pixel buffer whose swap does nothing, so the
// frame is finished here: with a flush alone Mesa's software driver keeps
// queueing frames behind its rasteriser, and their memory with them.
void GlContext::swap() {
  if (offscreen_) glFinish();
  SDL_GL_SwapWindow(window_);
  ++swaps_;
}

void GlContext::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void GlContext::learnWhatKeepsTheScreen(const ContextOptions& options) {
  if (offscreen_) {
    keepsScreen_ = options.offscreenKeepsPixels;
    return;
  }
#ifdef __EMSCRIPTEN__
  // The canvas tells no age, and a page cannot load libraries: what it keeps
  // is what the browser granted.
  EmscriptenWebGLContextAttributes granted;
  keepsScreen_ = emscripten_webgl_get_context_attributes(emscripten_webgl_get_current_context(), &granted) ==
                     EMSCRIPTEN_RESULT_SUCCESS &&
                 granted.preserveDrawingBuffer;
#else
  const auto eglDisplay = lookUp<egl::GetCurrentDisplay>(egl::kLibrary, "eglGetCurrentDisplay");
  if (egl::Display display = eglDisplay ? eglDisplay() : nullptr) {
    const auto surface = lookUp<egl::GetCurrentSurface>(egl::kLibrary, "eglGetCurrentSurface");
    const auto query = lookUp<egl::QuerySurface>(egl::kLibrary, "eglQuerySurface");
    const auto extensions = lookUp<egl::QueryString>(egl::kLibrary, "eglQueryString");
    const auto attribute = lookUp<egl::SurfaceAttrib>(egl::kLibrary, "eglSurfaceAttrib");
    if (!surface || !query || !extensions || !attribute) return;
    if (names(extensions(display, egl::kExtensions), "EGL_EXT_buffer_age")) {
      age_ = [display, surface, query] {
        int age = 0;
        return query(display, surface(egl::kDraw), egl::kBufferAge, &age) ? age : 0;
      };
      return;
    }
    keepsScreen_ = attribute(display, surface(egl::kDraw), egl::kSwapBehavior, egl::kBufferPreserved) != 0;
    return;
  }
  const auto glxDisplay = lookUp<glx::GetCurrentDisplay>(glx::kLibrary, "glXGetCurrentDisplay");
  const auto drawable = lookUp<glx::GetCurrentDrawable>(glx::kLibrary, "glXGetCurrentDrawable");
  const auto extensions = lookUp<glx::QueryExtensionsString>(glx::kLibrary, "glXQueryExtensionsString");
  const auto query = lookUp<glx::QueryDrawable>(glx::kLibrary, "glXQueryDrawable");
  if (!glxDisplay || !drawable || !extensions || !query || !glxDisplay()) return;
  if (!names(extensions(glxDisplay(), 0), "GLX_EXT_buffer_age")) return;
  age_ = [glxDisplay, drawable, query] {
    unsigned age = 0;
    query(glxDisplay(), drawable(), glx::kBackBufferAge, &age);
    return int(age);
  };
#endif
}

}  // namespace eng::render

#ifdef GB_LEAK_CHECKED
// System libraries only, by module: Mesa's software driver with its EGL and
// GLX front ends, and the desktop bus library SDL talks to in a window.
extern "C" const char* __lsan_default_suppressions() {
  static const std::string suppressions = [] {
    std::string out;
    for (const char* module : eng::render::kSystemModules) out += std::string("leak:") + module + "\n";
    return out;
  }();
  return suppressions.c_str();
}
#endif

#ifdef GB_LEAK_CHECKED
// LeakSanitizer's exit scan of the threads' dynamic TLS crashes in its
// tracer on some processor counts (five, for one) while the driver's
// rasteriser threads still run. Dynamic TLS belongs to shared libraries, the
// driver's above all, not to our code: it is not tracked.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
