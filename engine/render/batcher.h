#pragma once
// Gathers consecutive quads that share texture, blend function and shader
// (and alpha threshold) into one draw call. The quads of all the draws up to
// a flush go to GL in one upload.
#include <memory>
#include <vector>

#include "engine/render/design_mapping.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/types.h"

namespace eng::render {

class QuadBatcher {
 public:
  explicit QuadBatcher(const ShaderLibrary& shaders);
  ~QuadBatcher();
  QuadBatcher(const QuadBatcher&) = delete;
  QuadBatcher& operator=(const QuadBatcher&) = delete;

  // texture may be null for ShaderKind::Solid. A change of state starts a new
  // draw; the draw holds the texture until it is made.
  void add(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend,
           ShaderKind shader, float threshold);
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
    const Texture* texture = nullptr;
    BlendFunc blend;
    ShaderKind shader = ShaderKind::Textured;
    float threshold = 1;
    bool operator==(const State&) const = default;
  };
  struct Draw {
    State state;
    std::shared_ptr<Texture> texture;  // keeps state.texture alive until drawn
    size_t first = 0;                  // quads
    size_t count = 0;
  };
  // Sends the pending quads to GL; returns the quad they start at there.
  size_t upload();
  void pointAttributesAt(size_t quad);

  const ShaderLibrary& shaders_;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  size_t bufferQuads_ = 0;    // the vertex buffer's size
  size_t used_ = 0;           // quads written to it this frame
  size_t attributeBase_ = 0;  // the quad the vertex layout points at
  std::vector<Quad> pending_;
  std::vector<Draw> draws_;
  FrameStats stats_;
};

}  // namespace eng::render
