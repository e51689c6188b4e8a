#include "engine/render/gl_context.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/gl.h"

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
  std::string failures;
  for (bool gles : {true, false}) {
    if (gles && options.desktopGl) continue;
    setAttributes(gles);
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (self->window_) self->context_ = SDL_GL_CreateContext(self->window_);
    if (self->context_) {
      self->gles_ = gles;
      self->offscreen_ = options.offscreen;
      break;
    }
    failures += std::string(failures.empty() ? "" : "; ") + (gles ? "ES 2.0: " : "GL 2.1: ") +
                SDL_GetError();
    if (self->window_) SDL_DestroyWindow(self->window_);
    self->window_ = nullptr;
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
  if (digit != std::string::npos && std::atoi(version.c_str() + digit) >= 3)
    self->blit_ = reinterpret_cast<BlitFunction>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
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
}

void GlContext::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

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
