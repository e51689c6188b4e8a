#include "engine/render/design_mapping.h"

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

std::array<float, 2> DesignMapping::toDesign(float windowX, float windowY,
                                             PixelSize windowSize) const {
  if (windowSize.width <= 0 || windowSize.height <= 0) return {0, 0};
  return {windowX / windowSize.width * designWidth,
          (1 - windowY / windowSize.height) * designHeight};
}

}  // namespace eng::render
