#pragma once
// Where the design area goes in a window. On a desktop the "screen" is the
// largest rectangle of the design area's shape that fits the window, centred,
// with bars beside or above and below it; the design area fills that screen
// exactly, so a resized or full-screen window never stretches the picture.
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

// The screen inside a width × height area, measured from its top-left corner.
RectF designScreen(float width, float height, float designWidth = kDesignWidth,
                   float designHeight = kDesignHeight);

struct DesignMapping {
  float designWidth = kDesignWidth;
  float designHeight = kDesignHeight;
  PixelSize drawable;  // pixels the screen is cut from

  // The screen in whole pixels of the drawable, from its top-left corner.
  RectF screen() const;
  Mat4 projection() const { return orthographic(0, designWidth, 0, designHeight); }
  // Pixels per design point; the same both ways but for rounding.
  float scaleX() const { return screen().width / designWidth; }
  float scaleY() const { return screen().height / designHeight; }
  // A point in window coordinates (origin top-left, y down) of a window of
  // windowSize points, to design points (origin bottom-left, y up).
  std::array<float, 2> toDesign(float windowX, float windowY, PixelSize windowSize) const;
};

}  // namespace eng::render
