#pragma once
// Plain values submitted to the renderer. Positions are design points (origin
// bottom-left, y up); colours carry premultiplied alpha.
#include <cstdint>

#include "engine/graphics/quad_util.h"

namespace eng::render {

// A colour whose r, g and b are already multiplied by a.
struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Rgba&) const = default;

  // From a straight colour and an opacity, rounding to nearest.
  static constexpr Rgba premultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const Color4B c = premultipliedColor({r, g, b}, a);
    return {c.r, c.g, c.b, c.a};
  }
};

struct Vertex {
  float x = 0, y = 0;  // design points
  float u = 0, v = 0;  // texture coordinates
  Rgba color;
};

// Corners counter-clockwise from the bottom-left: bottom-left, bottom-right,
// top-right, top-left.
struct Quad {
  Vertex corners[4];
};

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
};

// An axis-aligned quad: dest in design points (y up), uv the texture rectangle
// as pictures, atlas frames and render targets are stored, rows top down:
// uv.y is the coordinate at dest's top edge.
Quad makeQuad(const RectF& dest, const RectF& uv, Rgba color);

// GL blend factors, with the GL enum values so that callers need no GL header.
struct BlendFunc {
  static constexpr uint32_t ZERO = 0, ONE = 1, SRC_COLOR = 0x0300, ONE_MINUS_SRC_COLOR = 0x0301,
                            SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303, DST_ALPHA = 0x0304,
                            ONE_MINUS_DST_ALPHA = 0x0305, DST_COLOR = 0x0306,
                            ONE_MINUS_DST_COLOR = 0x0307;
  uint32_t src = ONE;
  uint32_t dst = ONE_MINUS_SRC_ALPHA;
  constexpr bool operator==(const BlendFunc&) const = default;
};

inline constexpr BlendFunc kBlendPremultiplied{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc kBlendStraight{BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc kBlendAdditive{BlendFunc::ONE, BlendFunc::ONE};

enum class ShaderKind : uint8_t {
  Textured,   // texture times vertex colour
  Solid,      // vertex colour only
  AlphaTest,  // textured, discarding fragments at or below a clip's threshold:
              // the renderer picks it for clip masks, elsewhere it draws as Textured
};

struct FrameStats {
  int drawCalls = 0;
  int quads = 0;
};

}  // namespace eng::render
