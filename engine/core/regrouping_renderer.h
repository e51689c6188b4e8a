#pragma once
// Between the scene graph and a renderer: moves quads of the same texture and
// blend next to each other where that cannot change the picture, so the back
// end draws them in one batch. Quads are held in runs of one texture and
// blend; a new quad joins the last run of its kind, or starts a run placed as
// early as it may go, but it never moves before a quad whose box meets its
// own: two quads that may share a pixel keep their order. The textures are
// first used in the order they came, for a back end that lays pictures out
// in that order (texture pages): a run that starts a texture's use in the
// frame never moves before another such run, nor a quad before the start of
// its own texture's use. Clips, render targets and the frame's end are
// barriers: the runs held are passed on first.
#include <unordered_set>
#include <vector>

#include "engine/core/quad_box.h"
#include "engine/core/render.h"

namespace eng {

class RegroupingRenderer : public Renderer {
 public:
  void setNext(Renderer* next) { next_ = next; }

  void beginFrame() override;
  void submit(const QuadCommand& quad) override;
  void endFrame() override;
  void beginClip(bool inverted, float alphaThreshold) override;
  void beginClipContent() override;
  void endClip() override;
  void beginTarget(const void* target, const Rect& area) override;
  void endTarget() override;

 private:
  struct Held {
    explicit Held(const QuadCommand& q) : quad(q), box(QuadBox::of(q)) {}
    QuadCommand quad;
    QuadBox box;
    int next = -1;  // the run's next quad
  };
  struct Run {
    const void* texture;
    BlendFunc blend;
    QuadBox box;  // of all its quads
    int first, last, count;
    bool firstUse;  // it holds the frame's first quad of its texture
  };
  // Some quad of the run may share a pixel with `box`.
  bool meets(const Run& run, const QuadBox& box) const;
  void flush();

  Renderer* next_ = nullptr;
  std::vector<Held> held_;
  std::vector<Run> runs_;  // in drawing order
  std::unordered_set<const void*> usedThisFrame_;
};

}  // namespace eng
