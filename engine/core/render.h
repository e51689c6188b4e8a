#pragma once
// The hook between the scene graph and a renderer. The core draws nothing:
// every frame the director visits the running scene, each visible node
// computes its world transform and hands what it shows to the renderer as
// commands. A GPU back end implements Renderer; headless runs have none.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

enum class BlendFactor : uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcColor, OneMinusSrcColor, DstColor, OneMinusDstColor };

struct BlendFunc {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;
  static const BlendFunc ALPHA_PREMULTIPLIED;      // one, one minus source alpha
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // source alpha, one minus source alpha
  static const BlendFunc ADDITIVE;                 // source alpha, one
};

struct QuadVertex {
  Vec2 position;  // world (design) coordinates
  Vec2 uv;
  Color4B color;
};

// One textured quad; vertices bottom-left, bottom-right, top-left, top-right.
struct QuadCommand {
  const void* texture = nullptr;  // the back end's handle; null draws the flat colour
  BlendFunc blend;
  QuadVertex vertices[4];
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame() {}
  virtual void submit(const QuadCommand& quad) = 0;
  virtual void endFrame() {}
};

}  // namespace eng
