/*
 * Draws a node's content clipped by a separate stencil node. The stencil's enter, exit and cleanup
 * calls are forwarded by hand, and visit() draws it between beginClip() and beginClipContent().
 */
#include "engine/graphics/clipping_node.h"

#include "engine/core/render.h"

namespace eng {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = createWithInit<ClippingNode>();
  node->setStencil(stencil);
  return node;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil_.get() == stencil) return;
  // A running node must exit the old stencil before letting go of it; otherwise onEnter() starts
  // the new one later.
  if (stencil_ && isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  if (!stencil_ || !stencil_->isVisible()) {
    // Without a visible stencil nothing is covered, so only the inverted mode draws the content.
    if (inverted_) Node::visit(renderer, parentToWorld);
    return;
  }
  renderer.beginClip(inverted_, alphaThreshold_);
  // Includes this node's own transform, so the stencil moves with it.
  stencil_->visit(renderer, parentToWorld * getNodeToParentTransform());
  renderer.beginClipContent();
  Node::visit(renderer, parentToWorld);
  renderer.endClip();
}

}  // namespace eng
