#pragma once
// Small pieces every drawing node shares.
#include "engine/core/math.h"
#include "engine/core/render.h"

namespace eng {

// A straight colour at an opacity, with r, g and b scaled by it.
constexpr Color4B premultipliedColor(const Color3B& c, uint8_t opacity) {
  auto mul = [opacity](uint8_t v) { return static_cast<uint8_t>((v * opacity + 127) / 255); };
  return {mul(c.r), mul(c.g), mul(c.b), opacity};
}

// The rectangle's corners (node space) mapped to the world, in QuadCommand
// order: bottom-left, bottom-right, top-left, top-right.
inline void setQuadCorners(QuadCommand& quad, const AffineTransform& toWorld, const Rect& r) {
  quad.vertices[0].position = toWorld.apply(Vec2(r.getMinX(), r.getMinY()));
  quad.vertices[1].position = toWorld.apply(Vec2(r.getMaxX(), r.getMinY()));
  quad.vertices[2].position = toWorld.apply(Vec2(r.getMinX(), r.getMaxY()));
  quad.vertices[3].position = toWorld.apply(Vec2(r.getMaxX(), r.getMaxY()));
}

inline void setQuadColor(QuadCommand& quad, const Color4B& color) {
  for (QuadVertex& v : quad.vertices) v.color = color;
}

// Texture coordinates of a rectangle in texture space (v down), in corner order.
inline void setQuadUv(QuadCommand& quad, const Rect& uv) {
  quad.vertices[0].uv = Vec2(uv.getMinX(), uv.getMaxY());
  quad.vertices[1].uv = Vec2(uv.getMaxX(), uv.getMaxY());
  quad.vertices[2].uv = Vec2(uv.getMinX(), uv.getMinY());
  quad.vertices[3].uv = Vec2(uv.getMaxX(), uv.getMinY());
}

}  // namespace eng
