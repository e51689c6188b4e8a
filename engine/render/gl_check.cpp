/*
 * Empties GL's pending errors into the log, each with its name and the place that noticed it.
 */
#include "engine/render/gl.h"
#include "engine/services/log.h"

namespace eng::render {

static const char* errorName(GLenum e) {
  switch (e) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default:
      return "unknown GL error";
  }
}

bool checkGlErrors(const char* what, const char* file, int line) {
  bool clean = true;
  // Bounded: a lost context can report errors forever.
  for (int i = 0; i < 8; ++i) {
    // Each call returns one error and clears it, hence the loop. Errors wait until asked for, so
    // one found here may come from any GL call since the previous check.
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    log(LogLevel::Error, "render", "%s:%d: %s after %s", file, line, errorName(e), what);
    clean = false;
  }
  return clean;
}

}  // namespace eng::render
