#include "engine/graphics/baked_node.h"

#include <cmath>

#include "engine/core/director.h"
#include "engine/core/render.h"
#include "engine/graphics/quad_util.h"

namespace eng {

BakedNode* BakedNode::create(const Rect& area) {
  BakedNode* node = createWithInit<BakedNode>();
  node->area_ = area;
  return node;
}

void BakedNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_ || area_.size.width <= 0 || area_.size.height <= 0) return;
  // At the screen's own pixels per point, so that the picture shown unmoved is the subtree's.
  const Director* director = Director::getInstance();
  const int width = int(std::ceil(area_.size.width * director->getScaleX()));
  const int height = int(std::ceil(area_.size.height * director->getScaleY()));
  if (!target_ || target_->getPixelsWide() != width || target_->getPixelsHigh() != height) {
    target_ = Texture2D::createKeptRenderTarget(width, height);
    stale_ = true;
  }
  if (stale_ || !renderer.holdsDrawing(target_.get())) drawSubtree(renderer);

  QuadCommand quad;
  quad.texture = target_.get();
  setQuadCorners(quad, parentToWorld * getNodeToParentTransform(), area_);
  setQuadUv(quad, Rect(0, 0, 1, 1));
  setQuadColor(quad, premultipliedColor(displayedColor_, displayedOpacity_));
  renderer.submit(quad);
}

void BakedNode::drawSubtree(Renderer& renderer) {
  renderer.beginTarget(target_.get(), area_);
  // In the node's own coordinates: the area is what fills the target.
  for (Node* child : getChildren()) child->visit(renderer, AffineTransform::IDENTITY);
  renderer.endTarget();
  stale_ = false;
}

}  // namespace eng
