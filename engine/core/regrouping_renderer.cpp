#include "engine/core/regrouping_renderer.h"

#include <algorithm>

namespace eng {
namespace {

// Bounds the work for each quad: past this many runs back, or in a run of more
// quads than this whose box it meets, a quad is taken to overlap.
constexpr std::size_t kRunsLookedBack = 24;
constexpr int kQuadsCompared = 32;

}  // namespace

void RegroupingRenderer::beginFrame() {
  held_.clear();
  runs_.clear();
  usedThisFrame_.clear();
  next_->beginFrame();
}

bool RegroupingRenderer::meets(const Run& run, const QuadBox& box) const {
  if (!run.box.meets(box)) return false;
  if (run.count > kQuadsCompared) return true;
  for (int i = run.first; i >= 0; i = held_[i].next)
    if (held_[i].box.meets(box)) return true;
  return false;
}

void RegroupingRenderer::submit(const QuadCommand& quad) {
  const int index = static_cast<int>(held_.size());
  const QuadBox& box = held_.emplace_back(quad).box;
  std::size_t at = runs_.size();   // where a new run may go, as early as it can
  std::size_t afterFirstUses = 0;  // and, if it is a first use, no earlier than this
  for (std::size_t i = runs_.size(); i-- > 0 && runs_.size() - i <= kRunsLookedBack;) {
    Run& run = runs_[i];
    if (run.texture == quad.texture && run.blend == quad.blend) {
      held_[run.last].next = index;
      run.last = index;
      ++run.count;
      run.box.add(box);
      return;
    }
    // Nothing goes before its own texture's first use either.
    if (meets(run, box) || (run.firstUse && run.texture == quad.texture)) break;
    if (run.firstUse && afterFirstUses == 0) afterFirstUses = i + 1;
    at = i;
  }
  const bool firstUse = quad.texture && usedThisFrame_.insert(quad.texture).second;
  if (firstUse) at = std::max(at, afterFirstUses);
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(at),
               Run{quad.texture, quad.blend, box, index, index, 1, firstUse});
}

void RegroupingRenderer::flush() {
  for (const Run& run : runs_)
    for (int i = run.first; i >= 0; i = held_[i].next) next_->submit(held_[i].quad);
  held_.clear();
  runs_.clear();
}

void RegroupingRenderer::endFrame() {
  flush();
  next_->endFrame();
}

void RegroupingRenderer::beginClip(bool inverted, float alphaThreshold) {
  flush();
  next_->beginClip(inverted, alphaThreshold);
}

void RegroupingRenderer::beginClipContent() {
  flush();
  next_->beginClipContent();
}

void RegroupingRenderer::endClip() {
  flush();
  next_->endClip();
}

void RegroupingRenderer::beginTarget(const void* target, const Rect& area) {
  flush();
  next_->beginTarget(target, area);
}

void RegroupingRenderer::endTarget() {
  flush();
  next_->endTarget();
}

}  // namespace eng
