/*
 * Builds a framebuffer from a colour texture and a stencil renderbuffer of one size, and deletes
 * it with its owner. Once past the size check, create puts the caller's framebuffer binding back
 * whether it succeeds or fails. It needs a current GL context, as does the destructor.
 */
#include "engine/render/render_target.h"

#include "engine/render/gl.h"
#include "engine/render/gpu_objects.h"

namespace eng::render {

std::unique_ptr<RenderTarget> RenderTarget::create(int width, int height, std::string& error) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    error = "render target of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels is outside 1.." + std::to_string(maxSize);
    return nullptr;
  }
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  // target takes ownership of what is created below, so the early return on an incomplete
  // framebuffer deletes it through the destructor.
  std::unique_ptr<RenderTarget> target(new RenderTarget);
  target->texture_ = Texture::renderable(width, height);
  GLuint framebuffer = 0, stencil = 0;
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &stencil);
  target->framebuffer_ = framebuffer;
  target->stencil_ = stencil;
  ++detail::gpuObjectCounts().renderTargets;
  glBindRenderbuffer(GL_RENDERBUFFER, stencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         target->texture_->id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Rebinding comes before the status test: deleting a framebuffer that is still bound would make
  // GL fall back to framebuffer 0.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  GB_GL_CHECK("render target set-up");
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "render target incomplete (GL framebuffer status " + std::to_string(status) + ")";
    return nullptr;
  }
  return target;
}

// The colour texture is shared, so a holder of texture() can go on using it after the target is
// gone.
RenderTarget::~RenderTarget() {
  const GLuint framebuffer = framebuffer_, stencil = stencil_;
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &stencil);
  --detail::gpuObjectCounts().renderTargets;
}

}  // namespace eng::render
