#pragma once
// The GL headers and the error check, for the few files that talk to GL.
#ifdef GB_DESKTOP_GL
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#else
#include <GLES2/gl2.h>
#endif

namespace eng::render {

// Prints every pending GL error with the place it was noticed; true if none.
bool checkGlErrors(const char* what, const char* file, int line);

}  // namespace eng::render

#ifndef NDEBUG
#define GB_GL_CHECK(what) ::eng::render::checkGlErrors(what, __FILE__, __LINE__)
#else
#define GB_GL_CHECK(what) ((void)0)
#endif
