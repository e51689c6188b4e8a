#pragma once
// Gathers consecutive quads that share blend function and shader (and alpha
// threshold) into one draw call, over up to kTextureSlots textures: each
// quad's vertices name the sampler slot its texture is bound to. A draw's
// fragments read as many samplers as its program has slots, so a draw takes
// another texture only while the extra reads of all its quads stay within
// kExtraSampleBudget. The quads of all the draws up to a flush go to GL in
// one upload.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/design_mapping.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/types.h"

namespace eng::render {

class QuadBatcher {
 public:
  // Design points read through samplers beyond the first, over all the quads
  // of a draw. Every read costs Mesa's software rasteriser what it costs a
  // GPU many times over, and more than a draw call of its own past a box of
  // 64 × 64: so only small quads (labels, icons) share a draw across
  // textures, and a layer, a background or a baked board is drawn with the
  // one-texture program. (A third of the screen let the map's frames drawn
  // in part read three to five samplers over their rectangles: 13 % of a
  // core idle, against 9 % now.)
  static constexpr float kExtraSampleBudget = 64 * 64;

  explicit QuadBatcher(const ShaderLibrary& shaders);
  ~QuadBatcher();
  QuadBatcher(const QuadBatcher&) = delete;
  QuadBatcher& operator=(const QuadBatcher&) = delete;

  // A change of state, or a texture past the draw's slots, starts a new
  // draw; the draw holds its textures until it is made.
  void add(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend, ShaderKind shader,
           float threshold);
  // Makes the draws gathered so far: before anything else changes GL state.
  void flush();
  // Flushes, then draws everything that follows through m.
  void setProjection(const Mat4& m);
  // Binds buffers and vertex layout again: at the start of every frame.
  void bindGlState();

  const FrameStats& stats() const { return stats_; }
  void resetStats() { stats_ = {}; }

 private:
  struct State {
    BlendFunc blend;
    ShaderKind shader = ShaderKind::Textured;
    float threshold = 1;
    bool operator==(const State&) const = default;
  };
  struct Draw {
    State state;
    std::array<std::shared_ptr<Texture>, kTextureSlots> textures;  // kept alive until drawn
    int slots = 0;                                                 // of textures in use
    size_t first = 0;                                              // quads
    size_t count = 0;
    float area = 0;  // of its quads, in design points
    // The slot a quad of that texture and area takes in this draw; -1 when
    // the slots are taken or sampling more of them would cost more than a
    // draw call.
    int join(const std::shared_ptr<Texture>& texture, float quadArea);
  };
  // Sends the pending quads to GL; returns the quad they start at there.
  size_t upload();
  void pointAttributesAt(size_t quad);

  const ShaderLibrary& shaders_;
  unsigned vertexBuffer_ = 0;
  unsigned slotBuffer_ = 0;  // one byte a vertex, beside the vertices
  unsigned indexBuffer_ = 0;
  size_t bufferQuads_ = 0;    // the vertex buffer's size
  size_t used_ = 0;           // quads written to it this frame
  size_t attributeBase_ = 0;  // the quad the vertex layout points at
  std::vector<Quad> pending_;
  std::vector<std::array<uint8_t, 4>> pendingSlots_;  // per pending quad, its texture's slot at each corner
  std::vector<Draw> draws_;
  FrameStats stats_;
};

}  // namespace eng::render
