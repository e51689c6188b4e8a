/*
 * Keeps a stack of clip levels and derives the GL stencil state from it. beginMask, beginContent
 * and end change the stack and call apply, which sets the state from the stack alone, so it can
 * also restore it after other drawing. Callers must draw pending quads first.
 */
#include "engine/render/stencil_clips.h"

#include <algorithm>

#include "engine/render/gl.h"
#include "engine/services/log.h"

namespace eng::render {

int StencilClips::usedBits() const { return std::min(static_cast<int>(levels_.size()), kMaxDepth); }

bool StencilClips::beginMask(const ClipOptions& options) {
  const bool ignored = static_cast<int>(levels_.size()) >= kMaxDepth;
  static bool warned = false;  // once: a scene that does this does it every frame
  if (ignored && !warned) {
    log(LogLevel::Warn, "render", "clipping nested deeper than %d levels is ignored", kMaxDepth);
    warned = true;
  }
  if (!ignored) {
    // Clear only this level's bit: the enclosing levels' masks stay.
    const GLuint bit = 1u << levels_.size();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  levels_.push_back({options, false, ignored});
  apply();
  return !ignored;
}

void StencilClips::beginContent() {
  if (levels_.empty()) return;
  levels_.back().content = true;
  apply();
}

void StencilClips::end() {
  if (levels_.empty()) return;
  // The level's bit stays set in the buffer; beginMask clears it before its next use.
  levels_.pop_back();
  apply();
}

void StencilClips::apply() const {
  if (levels_.empty()) {
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  const int bits = usedBits();
  const Level& top = levels_.back();
  if (!top.content && !top.ignored) {
    const GLuint bit = 1u << (bits - 1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(bit);
    // The mask is drawn wherever its geometry falls, even outside enclosing masks; content tests
    // those levels' bits itself.
    glStencilFunc(GL_ALWAYS, bit, bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    return;
  }
  // Content: every real level's bit must read 1, or 0 for inverted levels.
  GLuint ref = 0;
  // Three levels with the middle one inverted give ref 101 in binary, 5, compared under mask 7. An
  // ignored level adds no bit, so its content is tested as its parent's.
  for (int i = 0; i < bits; ++i)
    if (!levels_[i].options.inverted) ref |= 1u << i;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0);
  glStencilFunc(GL_EQUAL, ref, (1u << bits) - 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace eng::render
