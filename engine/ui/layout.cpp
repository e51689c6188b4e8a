/*
 * Draws a panel's flat background and clips its subtree to its content box. Drawing uses the box
 * as a stencil mask, while touch tests compare a world point with the same box through
 * insideClippingAncestors().
 */
#include "engine/ui/layout.h"

#include "engine/core/render.h"
#include "engine/graphics/quad_util.h"

namespace eng::ui {

Layout* Layout::create() { return createWithInit<Layout>(); }

bool insideClippingAncestors(const Node* node, const Vec2& worldPoint) {
  // Starts at the parent, so a node's own clipping does not count against it.
  for (const Node* n = node->getParent(); n; n = n->getParent()) {
    auto* clip = dynamic_cast<const Layout*>(n);
    if (clip && clip->isClippingEnabled() && !clip->getClippingRect().containsPoint(worldPoint)) return false;
  }
  return true;
}

Rect Layout::getClippingRect() const {
  return getNodeToWorldTransform().apply(Rect(Vec2::ZERO, getContentSize()));
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!background_) return;
  const Color4B& c = *background_;
  QuadCommand quad;  // no texture: the flat colour
  setQuadCorners(quad, nodeToWorld, Rect(Vec2::ZERO, getContentSize()));
  // The colour's alpha is scaled by the displayed opacity: alpha 128 at opacity 128 gives 128 *
  // 128 / 255 = 64.
  setQuadColor(quad, premultipliedColor(Color3B{c.r, c.g, c.b}, uint8_t(c.a * getDisplayedOpacity() / 255)));
  renderer.submit(quad);
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!clipping_ || !isVisible()) return Widget::visit(renderer, parentToWorld);
  QuadCommand mask;
  // visit() receives the parent's transform, so the node's own is multiplied in to place the mask.
  setQuadCorners(mask, parentToWorld * getNodeToParentTransform(), Rect(Vec2::ZERO, getContentSize()));
  setQuadColor(mask, Color4B(255, 255, 255, 255));
  // The order matters: what is submitted before beginClipContent() forms the mask, what follows is
  // clipped by it, and endClip() closes the bracket.
  renderer.beginClip(false, 1);
  renderer.submit(mask);
  renderer.beginClipContent();
  Widget::visit(renderer, parentToWorld);
  renderer.endClip();
}

}  // namespace eng::ui
