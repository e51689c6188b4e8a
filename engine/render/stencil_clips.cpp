#include "engine/render/stencil_clips.h"

#include "engine/render/gl.h"
#include "engine/services/log.h"

namespace eng::render {

namespace {

uint8_t lowestBit(unsigned bits) { return static_cast<uint8_t>(bits & -bits); }

}  // namespace

uint8_t StencilClips::openBits() const {
  uint8_t bits = 0;
  for (const Level& level : levels_) bits |= level.bit;
  return bits;
}

bool StencilClips::beginMask(const ClipOptions& options, bool leftOut) {
  const bool tooDeep = static_cast<int>(levels_.size()) >= kMaxDepth;
  const bool ignored = tooDeep || leftOut;
  static bool warned = false;  // once: a scene that does this does it every frame
  if (tooDeep && !warned) {
    log(LogLevel::Warn, "render", "clipping nested deeper than %d levels is ignored", kMaxDepth);
    warned = true;
  }
  uint8_t bit = 0;
  if (!ignored) {
    const uint8_t open = openBits();
    bit = lowestBit(0xffu & ~(marked_ | open));
    if (!bit) {
      // All eight marked: clear one that no open level uses; theirs stay.
      bit = lowestBit(0xffu & ~open);
      glEnable(GL_STENCIL_TEST);
      glStencilMask(bit);
      glClearStencil(0);
      glClear(GL_STENCIL_BUFFER_BIT);
    }
    marked_ |= bit;
  }
  levels_.push_back({options, false, ignored, bit});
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
  // No level that reads or marks the stencil.
  if (openBits() == 0) {
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  const Level& top = levels_.back();
  if (!top.content && !top.ignored) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(top.bit);
    glStencilFunc(GL_ALWAYS, top.bit, top.bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    return;
  }
  // Content: every real level's bit must read 1, or 0 for inverted levels.
  GLuint ref = 0;
  for (const Level& level : levels_)
    if (!level.options.inverted) ref |= level.bit;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0);
  glStencilFunc(GL_EQUAL, ref, openBits());
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace eng::render
