/*
 * Fits the design area into a window or drawable. The pixel rectangle and the point conversion
 * both start from designScreen(), so they agree on where the bars are.
 */
#include "engine/render/design_mapping.h"

#include <cmath>

namespace eng::render {

Mat4 orthographic(float left, float right, float bottom, float top) {
  Mat4 m{};
  m[0] = 2 / (right - left);
  m[5] = 2 / (top - bottom);
  m[10] = -1;
  m[12] = -(right + left) / (right - left);
  m[13] = -(top + bottom) / (top - bottom);
  m[15] = 1;
  return m;
}

RectF designScreen(float width, float height, float designWidth, float designHeight) {
  if (width <= 0 || height <= 0 || designWidth <= 0 || designHeight <= 0) return {};
  // The smaller ratio lets both sides fit: 960 x 853 for a 480 x 853 design gives min(2, 1) = 1.
  const float scale = std::fmin(width / designWidth, height / designHeight);
  const float w = designWidth * scale, h = designHeight * scale;
  return {(width - w) / 2, (height - h) / 2, w, h};
}

RectF DesignMapping::screen() const {
  const RectF r = designScreen(float(drawable.width), float(drawable.height), designWidth, designHeight);
  // Rounds the edges, not the size: x 10.4 and width 20.3 give edges 10 and 31, so width 21.
  const float x = std::round(r.x), y = std::round(r.y);
  return {x, y, std::round(r.x + r.width) - x, std::round(r.y + r.height) - y};
}

std::array<float, 2> DesignMapping::toDesign(float windowX, float windowY,
                                             PixelSize windowSize) const {
  const RectF s = designScreen(float(windowSize.width), float(windowSize.height), designWidth, designHeight);
  if (s.width <= 0 || s.height <= 0) return {0, 0};
  return {(windowX - s.x) / s.width * designWidth, (1 - (windowY - s.y) / s.height) * designHeight};
}

}  // namespace eng::render
