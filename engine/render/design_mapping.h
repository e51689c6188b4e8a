#pragma once
// The design area drawn into the drawable with exact fit: stretched, with
// separate x and y scales, so the whole design area always fills the window.
#include <array>

#include "engine/render/gl_context.h"
#include "engine/render/types.h"

namespace eng::render {

inline constexpr float kDesignWidth = 480;
inline constexpr float kDesignHeight = 853;

// Column-major 4 × 4, as GL takes it.
using Mat4 = std::array<float, 16>;

// Maps [left, right] × [bottom, top] onto clip space.
Mat4 orthographic(float left, float right, float bottom, float top);

struct DesignMapping {
  float designWidth = kDesignWidth;
  float designHeight = kDesignHeight;
  PixelSize drawable;  // pixels the design area is drawn into

  Mat4 projection() const { return orthographic(0, designWidth, 0, designHeight); }
  float scaleX() const { return drawable.width / designWidth; }
  float scaleY() const { return drawable.height / designHeight; }
  // A point in window coordinates (origin top-left, y down) of a window of
  // windowSize points, to design points (origin bottom-left, y up).
  std::array<float, 2> toDesign(float windowX, float windowY, PixelSize windowSize) const;
};

}  // namespace eng::render
