#pragma once
// Between the scene graph and a renderer: drops the quads that cannot change
// a pixel, so the back end neither batches nor draws them. A quad is dropped
// when its box lies wholly outside the area it can show in (the visible area,
// narrowed by the box of every enclosing clip's stencil, or the area of the
// render target it is drawn into), when it covers no area, or when it is
// fully transparent under a blend that keeps what is below (never in a clip's
// stencil, where a quad's whole area may count). Everything else passes on
// unchanged and in order.
#include <vector>

#include "engine/core/quad_box.h"
#include "engine/core/render.h"

namespace eng {

class CullingRenderer : public Renderer {
 public:
  // Quads go on to next; `visible` is the world area the screen shows.
  void setNext(Renderer* next) { next_ = next; }
  void setVisibleArea(const QuadBox& visible) { visible_ = visible; }

  void beginFrame() override;
  void submit(const QuadCommand& quad) override;
  void endFrame() override { next_->endFrame(); }
  void beginClip(bool inverted, float alphaThreshold) override;
  void beginClipContent() override;
  void endClip() override;
  void beginTarget(const void* target, const Rect& area) override;
  void endTarget() override;
  bool holdsDrawing(const void* target) const override { return next_->holdsDrawing(target); }
  bool canShow(const Rect& worldBox) const override;

 private:
  enum class Kind { Surface, Stencil, Content };  // a surface is the screen or a render target
  struct Level {
    Kind kind;
    QuadBox shown;    // where a quad can show
    bool inverted;    // of a clip
    QuadBox stencil;  // of a clip: the box of its stencil quads
  };
  // The clip whose stencil is being drawn, if any.
  Level* stencilBeingDrawn();
  // Leaves the innermost level when it is a surface (a target) or a clip, as asked.
  void close(bool surface);

  Renderer* next_ = nullptr;
  QuadBox visible_ = QuadBox::everywhere();
  std::vector<Level> levels_;  // innermost last
};

}  // namespace eng
