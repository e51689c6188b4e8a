#pragma once
// A widget container ("panel"): an optional background colour and optional
// clipping of its children to its content box.
#include <optional>

#include "engine/core/math.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class Layout : public Widget {
 public:
  Layout() = default;  // use create()
  static Layout* create();

  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }
  // The content box in world space: children show, and take touches, only
  // inside it while clipping is on.
  Rect getClippingRect() const;

  void setBackGroundColor(const Color4B& color) { background_ = color; }
  void removeBackGroundColor() { background_.reset(); }
  const std::optional<Color4B>& getBackGroundColor() const { return background_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
  // Clipping brackets the subtree with the content box as the stencil.
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 private:
  bool clipping_ = false;
  std::optional<Color4B> background_;
};

// The world point lies inside the clip area of every clipping ancestor of
// `node`: where a finger on it reaches it.
bool insideClippingAncestors(const Node* node, const Vec2& worldPoint);

}  // namespace eng::ui
