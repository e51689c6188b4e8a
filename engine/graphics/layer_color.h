#pragma once
// Layers filled with one colour, or with a gradient between two: a solid
// QuadCommand (null texture) over the content rectangle, colour
// premultiplied. The size defaults to the visible size.
#include "engine/core/render.h"
#include "engine/core/scene.h"

namespace eng {

class LayerColor : public Layer {
 public:
  static LayerColor* create();  // transparent black
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool initWithColor(const Color4B& color, float width, float height);
  bool initWithColor(const Color4B& color);

  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

// The start colour at the side the vector points away from, the end colour
// where it points to; the default vector (0, -1) runs from top to bottom.
// Node colour and opacity tint both ends.
class LayerGradient : public LayerColor {
 public:
  static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector = Vec2(0, -1));

  void setStartColor(const Color4B& color) { start_ = color; }
  const Color4B& getStartColor() const { return start_; }
  void setEndColor(const Color4B& color) { end_ = color; }
  const Color4B& getEndColor() const { return end_; }
  void setVector(const Vec2& vector) { vector_ = vector; }
  const Vec2& getVector() const { return vector_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  Color4B start_, end_;
  Vec2 vector_{0, -1};
};

}  // namespace eng
