/*
 * Draws a layer's content rectangle as one quad, in a single colour or with a colour for each
 * corner. LayerColor keeps its fill in the node's own colour and opacity, so draw() works from the
 * displayed values. LayerGradient keeps two end colours of its own and uses the node's colour and
 * opacity only as a tint over them.
 */
#include "engine/graphics/layer_color.h"

#include <cmath>

#include "engine/core/director.h"
#include "engine/graphics/quad_util.h"

namespace eng {
namespace {

// Expects t from 0 to 1; mix(200, 100, 0.25) is 175.
uint8_t mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }
// Multiplies with 255 standing for one, rounded, so a factor of 255 leaves v unchanged.
uint8_t scale(uint8_t v, uint8_t by) { return static_cast<uint8_t>((v * by + 127) / 255); }

}  // namespace

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
  auto* layer = new LayerColor();
  layer->initWithColor(color);
  layer->autorelease();
  return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  layer->initWithColor(color, width, height);
  layer->autorelease();
  return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
  const Size size = Director::getInstance()->getVisibleSize();
  return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  Layer::init();
  setColor(Color3B{color.r, color.g, color.b});
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  QuadCommand quad;
  quad.blend = blend_;
  setQuadCorners(quad, nodeToWorld, Rect(Vec2::ZERO, contentSize_));
  setQuadColor(quad, premultipliedColor(displayedColor_, displayedOpacity_));
  renderer.submit(quad);
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
  auto* layer = new LayerGradient();
  // White at full opacity is the neutral tint: the end colours show unchanged until the node's
  // colour or opacity is set.
  layer->initWithColor(Color4B(255, 255, 255, 255));
  layer->start_ = start;
  layer->end_ = end;
  layer->vector_ = vector;
  layer->autorelease();
  return layer;
}

void LayerGradient::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  QuadCommand quad;
  quad.blend = blend_;
  setQuadCorners(quad, nodeToWorld, Rect(Vec2::ZERO, contentSize_));
  // Each corner's place along the vector, 0 at the start side and 1 at the end.
  const float length = vector_.length();
  const Vec2 dir = length > 0 ? vector_ / length : Vec2(0, -1);
  // The largest projection any corner of the unit square can have on dir, so t runs exactly from 0
  // to 1. For (0, -1) it is 0.5, giving t = 1 at the bottom and 0 at the top; for (1, 1) the two
  // corners off the diagonal get 0.5. A unit dir keeps it above zero.
  const float reach = (std::fabs(dir.x) + std::fabs(dir.y)) / 2;
  const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    const float t = (corners[i].x * dir.x + corners[i].y * dir.y) / reach / 2 + 0.5f;
    const Color3B tint{scale(mix(start_.r, end_.r, t), displayedColor_.r), scale(mix(start_.g, end_.g, t), displayedColor_.g),
                       scale(mix(start_.b, end_.b, t), displayedColor_.b)};
    quad.vertices[i].color = premultipliedColor(tint, scale(mix(start_.a, end_.a, t), displayedOpacity_));
  }
  renderer.submit(quad);
}

}  // namespace eng
