/*
 * Records where the node has been and draws the trail as a strip of textured quads that fades
 * towards its old end. update() ages the points, drops the faded ones and appends the current
 * position; visit() turns each neighbouring pair into a quad. Both rely on points_ being ordered
 * from oldest to newest.
 */
#include "engine/graphics/motion_streak.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/quad_util.h"
#include "engine/graphics/texture_cache.h"

namespace eng {
namespace {

// Keeps fade_ above zero, since visit() divides by it.
constexpr float kShortestFade = 1e-3f;

// The unit normal of the ribbon at point i: across the direction of travel there.
Vec2 normalAt(const std::vector<MotionStreak::Point>& points, std::size_t i) {
  // Inner points use the line between both neighbours, so adjoining quads share an edge at a bend;
  // the end points use their only neighbour. Travel to the right gives (0, 1).
  const Vec2 before = points[i > 0 ? i - 1 : i].position;
  const Vec2 after = points[i + 1 < points.size() ? i + 1 : i].position;
  const Vec2 along = after - before;
  const float length = along.length();
  return length > 0 ? Vec2(-along.y, along.x) / length : Vec2(0, 1);
}

}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
  return create(fade, minSegment, stroke, color, TextureCache::getInstance()->addImage(textureFile));
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   Texture2D* texture) {
  auto* streak = new MotionStreak();
  streak->initWithFade(fade, minSegment, stroke, color, texture);
  streak->autorelease();
  return streak;
}

bool MotionStreak::initWithFade(float fade, float minSegment, float stroke, const Color3B& color,
                                Texture2D* texture) {
  Node::init();
  fade_ = std::max(fade, kShortestFade);
  minSegment_ = std::max(minSegment, 0.0f);
  stroke_ = stroke;
  texture_ = texture;
  setColor(color);
  // One point a frame at 60 frames a second lives `fade` seconds.
  maxPoints_ = std::size_t(std::ceil(fade_ * 60)) + 2;
  points_.reserve(maxPoints_);
  return true;
}

void MotionStreak::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void MotionStreak::update(float dt) {
  for (Point& p : points_) p.age += dt;
  // Ages fall along the list, so the faded points form a prefix and the search can stop at the
  // first live one.
  const auto faded = std::find_if(points_.begin(), points_.end(),
                                  [this](const Point& p) { return p.age + kTimeEpsilon < fade_; });
  points_.erase(points_.begin(), faded);
  if (!points_.empty()) {
    const Vec2 last = points_.back().position;
    // The equality test matters when minSegment_ is 0: a node at rest has distance 0, which is not
    // below 0, and would add a duplicate each frame.
    if (last == position_ || last.distance(position_) < minSegment_) return;
  }
  // Reached when frames come faster than 60 a second; the oldest point makes way, so the vector
  // stays within its reserved size.
  if (points_.size() == maxPoints_) points_.erase(points_.begin());
  points_.push_back({position_, 0});
}

void MotionStreak::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  // A segment needs two points, which also keeps last at 1 or more for the division in edge().
  if (points_.size() >= 2) {
    QuadCommand quad;
    quad.texture = texture_.get();
    quad.blend = blend_;
    const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    const float half = stroke_ / 2;
    const float last = float(points_.size() - 1);
    auto edge = [&](std::size_t i, int left, int right) {
      const Point& p = points_[i];
      const Vec2 n = normalAt(points_, i) * half;
      // Opacity falls in a straight line with age: 200 at age 0.25 of a 0.5 fade gives 100.
      const uint8_t alpha = uint8_t(std::lround(displayedOpacity_ * std::clamp(1 - p.age / fade_, 0.0f, 1.0f)));
      const Color4B color = premultiplied ? premultipliedColor(displayedColor_, alpha) : Color4B(displayedColor_, alpha);
      // The texture is stretched once over the whole ribbon, u = 0 at the oldest point and 1 at
      // the newest.
      const float u = float(i) / last;
      quad.vertices[left] = {parentToWorld.apply(p.position + n), Vec2(u, 0), color};
      quad.vertices[right] = {parentToWorld.apply(p.position - n), Vec2(u, 1), color};
    };
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
      edge(i, 2, 0);      // the older end: top-left and bottom-left
      edge(i + 1, 3, 1);  // the newer end: top-right and bottom-right
      renderer.submit(quad);
    }
  }
  // The children are submitted after the ribbon.
  Node::visit(renderer, parentToWorld);
}

}  // namespace eng
