#pragma once
// A ribbon behind a moving node: every frame the streak's position (in its
// parent's space) is recorded once it has moved at least the minimum segment
// from the last point; each point fades out over `fade` seconds and is then
// dropped. draw() emits one quad per segment, `stroke` wide, its ends tinted
// by the colour at the age of their points (premultiplied). The streak's
// children are drawn as usual.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/render.h"
#include "engine/graphics/texture2d.h"

namespace eng {

class MotionStreak : public Node {
 public:
  struct Point {
    Vec2 position;  // in the parent's space
    float age = 0;  // seconds
  };

  static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                              const std::string& textureFile);
  static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                              Texture2D* texture);
  bool initWithFade(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture);

  // Forgets every point: the next frame starts a new ribbon where the node is.
  void reset() { points_.clear(); }
  const std::vector<Point>& getPoints() const { return points_; }
  float getFade() const { return fade_; }
  float getMinSegment() const { return minSegment_; }
  float getStroke() const { return stroke_; }
  void setStroke(float stroke) { stroke_ = stroke; }
  Texture2D* getTexture() const { return texture_.get(); }
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  void onEnter() override;
  void update(float dt) override;
  // The ribbon is drawn in the parent's space, where its points are.
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 private:
  float fade_ = 1;
  float minSegment_ = 0;
  float stroke_ = 1;
  RefPtr<Texture2D> texture_;
  BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
  std::vector<Point> points_;  // oldest first
  std::size_t maxPoints_ = 0;
};

}  // namespace eng
