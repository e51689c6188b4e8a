#pragma once
// Plain values of the GPU side. Quads and their vertices are the scene
// graph's (engine/core/render.h): positions in design points (origin
// bottom-left, y up), colours with premultiplied alpha.
#include <cstdint>

#include "engine/core/render.h"

namespace eng::render {

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
};

// An axis-aligned quad: dest in design points (y up), uv the texture rectangle
// as pictures, atlas frames and render targets are stored, rows top down:
// uv.y is the coordinate at dest's top edge.
Quad makeQuad(const RectF& dest, const RectF& uv, Color4B color);

enum class ShaderKind : uint8_t {
  Textured,   // texture times vertex colour (a solid quad: a white texel times its colour)
  AlphaTest,  // textured, discarding fragments at or below a clip mask's threshold
};

struct FrameStats {
  int drawCalls = 0;
  int quads = 0;
  // Covered by the boxes of the quads drawn, within what each pass drew of
  // its surface, the copy onto the screen included: the pixels shaded, near enough.
  int64_t pixels = 0;
};

}  // namespace eng::render
