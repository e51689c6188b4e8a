/*
 * Geometry behind hit tests and the scene graph: rectangle overlap, and mapping, composing and
 * inverting 2D affine transforms, next to the shared constants.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace eng {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Size Size::ZERO{0, 0};
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const AffineTransform AffineTransform::IDENTITY{};

float Vec2::length() const { return std::hypot(x, y); }

bool Rect::containsPoint(const Vec2& p) const {
  return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// The comparisons are strict, so rectangles that only touch still intersect: spans 0 to 10 and 10
// to 20 meet at 10.
bool Rect::intersectsRect(const Rect& r) const {
  return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
           r.getMaxY() < getMinY());
}

// All four corners are mapped because a rotation or mirror can make a different one the extreme. A
// 2 by 1 rectangle turned by 90 degrees gives a box 1 wide and 2 high.
Rect AffineTransform::apply(const Rect& r) const {
  const Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                     apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::operator*(const AffineTransform& n) const {
  return {a * n.a + c * n.b,          b * n.a + d * n.b,          a * n.c + c * n.d,
          b * n.c + d * n.d,          a * n.tx + c * n.ty + tx,   b * n.tx + d * n.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
  const float det = a * d - b * c;
  if (det == 0) return IDENTITY;  // a node scaled to zero maps everything to one point
  const float k = 1 / det;
  // The last two terms undo the translation after the linear part is inverted. With scale 2 and tx
  // 10, k is 0.25, a becomes 0.5 and tx becomes -5, so 10 maps back to 0.
  return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace eng
