#pragma once
// Gathers consecutive quads that share texture, blend function and shader
// (and alpha threshold) into one draw call.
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

  // texture may be null for ShaderKind::Solid. A change of state flushes the
  // quads gathered so far; the batch holds the texture until it is drawn.
  void add(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend,
           ShaderKind shader, float threshold);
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

  const ShaderLibrary& shaders_;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  std::vector<Quad> pending_;
  State state_;
  std::shared_ptr<Texture> texture_;  // keeps state_.texture alive until drawn
  FrameStats stats_;
};

}  // namespace eng::render
