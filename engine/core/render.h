#pragma once
// The hook between the scene graph and a renderer. The core draws nothing:
// every frame the director visits the running scene, each visible node
// computes its world transform and hands what it shows to the renderer as
// commands. A GPU back end implements Renderer; headless runs have none.
#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

enum class BlendFactor : uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcColor, OneMinusSrcColor, DstColor, OneMinusDstColor };

struct BlendFunc {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;
  // A source of zero in every channel leaves the pixel below as it is.
  constexpr bool keepsPixelForZeroSource() const {
    return dst == BlendFactor::One || dst == BlendFactor::OneMinusSrcAlpha || dst == BlendFactor::OneMinusSrcColor;
  }
  // A source of alpha one gives the source alone, whatever the pixel below held.
  constexpr bool replacesPixelForOpaqueSource() const {
    return (src == BlendFactor::One || src == BlendFactor::SrcAlpha) &&
           (dst == BlendFactor::Zero || dst == BlendFactor::OneMinusSrcAlpha);
  }
  static const BlendFunc ALPHA_PREMULTIPLIED;      // one, one minus source alpha
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // source alpha, one minus source alpha
  static const BlendFunc ADDITIVE;                 // source alpha, one
};

// The one vertex of the scene graph and the GPU side alike, sent to GL as
// it is.
struct QuadVertex {
  Vec2 position;  // world (design) coordinates
  Vec2 uv;        // rows top down, as pictures are stored
  Color4B color;  // premultiplied alpha
};

// Corners bottom-left, bottom-right, top-left, top-right.
using Quad = std::array<QuadVertex, 4>;

// One textured quad.
struct QuadCommand {
  const void* texture = nullptr;  // the back end's handle; null draws the flat colour
  BlendFunc blend;
  Quad vertices;
};

// Clips and offscreen targets bracket the quads they affect; both nest.
//
//   beginClip(inverted, alphaThreshold);
//     submit(...) ...      // the stencil: marks where content may show
//   beginClipContent();
//     submit(...) ...      // content: shown inside the stencil, or outside it when inverted
//   endClip();
//
// A stencil pixel counts when its alpha is above alphaThreshold; a threshold
// of 1 or more counts the stencil quads' whole area without an alpha test.
//
//   beginTarget(target, area);
//     submit(...) ...      // drawn into the target, cleared to transparent first
//   endTarget();
//
// target is a texture handle for a render target (an eng::Texture2D whose
// isRenderTarget() is true, with its size in pixels); area is the rectangle
// of world coordinates that fills it. Quads submitted later with that handle
// as their texture show what was drawn, until the next target at the same
// nesting depth begins (the GPU side shares one between them): uv (0, 0) is
// the top-left of area and (1, 1) its bottom-right, as for pictures. A kept
// render target shares with none and shows its drawing in later frames too,
// as long as holdsDrawing() says so.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame() {}
  virtual void submit(const QuadCommand& quad) = 0;
  virtual void endFrame() {}

  virtual void beginClip(bool inverted, float alphaThreshold) {}
  virtual void beginClipContent() {}
  virtual void endClip() {}

  virtual void beginTarget(const void* target, const Rect& area) {}
  virtual void endTarget() {}
  // Whether a quad inside this world box could change a pixel if it were
  // submitted now; a subtree declared to lie wholly outside is not visited.
  virtual bool canShow(const Rect& worldBox) const { return true; }
  // Whether quads with this kept target as their texture show what was last
  // drawn into it here; false from a renderer that keeps no drawings.
  virtual bool holdsDrawing(const void* target) const { return false; }
};

}  // namespace eng
