#include "engine/core/culling_renderer.h"

namespace eng {
namespace {

// Drawing the quad adds nothing to any pixel and keeps what is there: no
// alpha at any corner (so none in between), a source factor that then gives
// nothing and a destination factor of one.
bool leavesPixelsAsTheyAre(const QuadCommand& quad) {
  bool black = true;
  for (const QuadVertex& v : quad.vertices) {
    if (v.color.a != 0) return false;
    black = black && v.color.r == 0 && v.color.g == 0 && v.color.b == 0;
  }
  if (black) return quad.blend.keepsPixelForZeroSource();
  // A colour with no alpha: only a source factor that zeroes it keeps the pixel.
  const BlendFactor src = quad.blend.src, dst = quad.blend.dst;
  return (src == BlendFactor::Zero || src == BlendFactor::SrcAlpha) &&
         (dst == BlendFactor::One || dst == BlendFactor::OneMinusSrcAlpha);
}

}  // namespace

void CullingRenderer::beginFrame() {
  levels_.assign(1, {Kind::Surface, visible_, false, {}});
  next_->beginFrame();
}

CullingRenderer::Level* CullingRenderer::stencilBeingDrawn() {
  for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
    if (level->kind == Kind::Stencil) return &*level;
    if (level->kind == Kind::Surface) return nullptr;
  }
  return nullptr;
}

void CullingRenderer::submit(const QuadCommand& quad) {
  const QuadBox box = QuadBox::of(quad);
  if (box.isFlat() || !box.meets(levels_.back().shown)) return;
  if (Level* clip = stencilBeingDrawn())
    clip->stencil.add(box);
  else if (leavesPixelsAsTheyAre(quad))
    return;
  next_->submit(quad);
}

bool CullingRenderer::canShow(const Rect& worldBox) const {
  // As submit() decides for a quad of that box.
  const QuadBox box = QuadBox::of(worldBox);
  return !box.isFlat() && (levels_.empty() || box.meets(levels_.back().shown)) && next_->canShow(worldBox);
}

void CullingRenderer::beginClip(bool inverted, float alphaThreshold) {
  levels_.push_back({Kind::Stencil, levels_.back().shown, inverted, {}});
  next_->beginClip(inverted, alphaThreshold);
}

void CullingRenderer::beginClipContent() {
  Level& clip = levels_.back();
  if (clip.kind == Kind::Stencil) {
    clip.kind = Kind::Content;
    // Inverted content shows around the stencil, so wherever the clip's parent shows.
    if (!clip.inverted) clip.shown = clip.shown.intersection(clip.stencil);
  }
  next_->beginClipContent();
}

// A bracket closed out of turn is the back end's to report; the levels stay as they are.
void CullingRenderer::close(bool surface) {
  if (levels_.size() > 1 && (levels_.back().kind == Kind::Surface) == surface) levels_.pop_back();
}

void CullingRenderer::endClip() {
  close(false);
  next_->endClip();
}

void CullingRenderer::beginTarget(const void* target, const Rect& area) {
  levels_.push_back({Kind::Surface, QuadBox::of(area), false, {}});
  next_->beginTarget(target, area);
}

void CullingRenderer::endTarget() {
  close(true);
  next_->endTarget();
}

}  // namespace eng
