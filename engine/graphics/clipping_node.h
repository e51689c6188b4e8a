#pragma once
// Shows its children only where its stencil subtree draws (or, inverted,
// only where it does not). The stencil is not a child: it is drawn with the
// clipping node's transform, runs its actions while the clipping node runs,
// and counts only where its alpha is above the threshold (1, the default,
// counts the whole of every stencil quad). Without a stencil nothing is
// shown, or everything when inverted.
//
// visit() sends: beginClip(inverted, threshold), the stencil's quads,
// beginClipContent(), the node's own and its children's quads, endClip().
#include "engine/core/node.h"

namespace eng {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 private:
  RefPtr<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace eng
