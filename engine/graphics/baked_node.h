#pragma once
// A node whose subtree looks the same frame after frame (a board's frame, a
// backdrop): drawn once into a kept render target covering `area` of the
// node's own coordinates, and shown after that as one quad, moved, tinted
// and faded with the node. The subtree's own actions still run; what they
// change shows only when it is drawn again:
//
//   - after rebake(), at the next frame;
//   - whenever the renderer does not hold the drawing (a renderer that keeps
//     none draws the subtree every frame, as without the node);
//   - when the screen's pixels per point change.
#include "engine/core/node.h"
#include "engine/graphics/texture2d.h"

namespace eng {

class BakedNode : public Node {
 public:
  static BakedNode* create(const Rect& area);

  void rebake() { stale_ = true; }
  // Null until the first draw.
  Texture2D* getTarget() const { return target_.get(); }

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 private:
  void drawSubtree(Renderer& renderer);

  Rect area_;
  bool stale_ = true;
  RefPtr<Texture2D> target_;
};

}  // namespace eng
