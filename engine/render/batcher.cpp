#include "engine/render/batcher.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/gl.h"

namespace eng::render {
namespace {

// 16-bit indices (all GL ES 2.0 guarantees) reach 65536 vertices.
constexpr size_t kMaxQuadsPerDraw = 8192;
static_assert(sizeof(Vertex) == 20 && sizeof(Quad) == 80, "vertex layout sent to GL as is");

void pointAttributes(size_t offset) {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto at = [offset](size_t field) { return reinterpret_cast<const void*>(offset + field); };
  glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
  glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
  glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        at(offsetof(Vertex, color)));
}

}  // namespace

QuadBatcher::QuadBatcher(const ShaderLibrary& shaders) : shaders_(shaders) {
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  vertexBuffer_ = buffers[0];
  indexBuffer_ = buffers[1];
  // Two triangles per quad, corners counter-clockwise from the bottom-left.
  constexpr GLushort kCorners[6] = {0, 1, 2, 2, 3, 0};
  std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
  for (size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<GLushort>(i / 6 * 4 + kCorners[i % 6]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  pending_.reserve(1024);
  bindGlState();
  GB_GL_CHECK("batcher set-up");
}

QuadBatcher::~QuadBatcher() {
  const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
  glDeleteBuffers(2, buffers);
}

void QuadBatcher::bindGlState() {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(kPositionAttribute);
  glEnableVertexAttribArray(kTexCoordAttribute);
  glEnableVertexAttribArray(kColorAttribute);
  pointAttributes(0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
}

void QuadBatcher::add(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend,
                      ShaderKind shader, float threshold) {
  const State next{shader == ShaderKind::Solid ? nullptr : texture.get(), blend, shader,
                   shader == ShaderKind::AlphaTest ? threshold : 1};
  if (!(next == state_)) {
    flush();
    state_ = next;
    texture_ = next.texture ? texture : nullptr;
  }
  pending_.push_back(quad);
}

void QuadBatcher::flush() {
  if (pending_.empty()) return;
  const ShaderProgram& program = shaders_.get(state_.shader);
  program.use();
  if (state_.shader == ShaderKind::AlphaTest) program.setThreshold(state_.threshold);
  glBindTexture(GL_TEXTURE_2D, state_.texture ? state_.texture->id() : 0);
  // Colour as asked; alpha always composited as premultiplied "over", so that
  // a render target keeps a coverage it can be drawn back with.
  glBlendFuncSeparate(state_.blend.src, state_.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending_.size() * sizeof(Quad)),
               pending_.data(), GL_STREAM_DRAW);
  for (size_t first = 0; first < pending_.size(); first += kMaxQuadsPerDraw) {
    const size_t count = std::min(kMaxQuadsPerDraw, pending_.size() - first);
    // Indices restart at 0 for every draw: point the layout at this chunk.
    if (first > 0) pointAttributes(first * sizeof(Quad));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
    stats_.quads += static_cast<int>(count);
  }
  if (pending_.size() > kMaxQuadsPerDraw) pointAttributes(0);
  pending_.clear();
  texture_.reset();
  state_.texture = nullptr;
  GB_GL_CHECK("batch flush");
}

void QuadBatcher::setProjection(const Mat4& m) {
  flush();
  for (ShaderKind kind : {ShaderKind::Textured, ShaderKind::Solid, ShaderKind::AlphaTest})
    shaders_.get(kind).setProjection(m);
}

}  // namespace eng::render
