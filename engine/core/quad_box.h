#pragma once
// The axis-aligned box of quads' corners in world space, for the checks that
// decide which quads can be skipped or moved without changing a pixel. Boxes
// that only touch count as meeting, so a shared edge never decides anything.
#include <algorithm>
#include <limits>

#include "engine/core/render.h"

namespace eng {

struct QuadBox {
  static constexpr float kInf = std::numeric_limits<float>::infinity();
  // Empty: it meets nothing, and adding a point makes it that point.
  float minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;

  static QuadBox of(const QuadCommand& quad) {
    QuadBox box;
    for (const QuadVertex& v : quad.vertices) box.add(v.position.x, v.position.y);
    return box;
  }
  static QuadBox of(const Rect& r) {
    QuadBox box;
    box.add(r.getMinX(), r.getMinY());
    box.add(r.getMaxX(), r.getMaxY());
    return box;
  }
  static constexpr QuadBox everywhere() { return {-kInf, -kInf, kInf, kInf}; }

  void add(float x, float y) {
    minX = std::min(minX, x), minY = std::min(minY, y);
    maxX = std::max(maxX, x), maxY = std::max(maxY, y);
  }
  void add(const QuadBox& b) {
    minX = std::min(minX, b.minX), minY = std::min(minY, b.minY);
    maxX = std::max(maxX, b.maxX), maxY = std::max(maxY, b.maxY);
  }
  QuadBox intersection(const QuadBox& b) const {
    return {std::max(minX, b.minX), std::max(minY, b.minY), std::min(maxX, b.maxX), std::min(maxY, b.maxY)};
  }
  bool isEmpty() const { return minX > maxX || minY > maxY; }
  // No width or no height: nothing of it is rasterised.
  bool isFlat() const { return !(minX < maxX && minY < maxY); }
  bool meets(const QuadBox& b) const {
    return !isEmpty() && !b.isEmpty() && minX <= b.maxX && b.minX <= maxX && minY <= b.maxY && b.minY <= maxY;
  }
};

}  // namespace eng
