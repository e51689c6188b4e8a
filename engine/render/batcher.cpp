/*
 * Gathers textured quads into as few GL draws as it can while keeping the order they were added
 * in. add() puts a quad in the last draw if the state matches and join() finds its texture a slot,
 * and otherwise opens a new draw. flush() uploads the quads and their slot bytes to two parallel
 * buffers, then walks the draws, changing only the GL state that differs. The methods count on
 * vertexBuffer_ being the bound array buffer between calls; bindGlState() establishes that, and
 * whoever binds slotBuffer_ puts it back.
 */
#include "engine/render/batcher.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/render/gl.h"
#include "engine/render/gpu_objects.h"

namespace eng::render {
namespace {

// 16-bit indices (all GL ES 2.0 guarantees) reach 65536 vertices: the index
// buffer spans that many, and a draw starts anywhere in it by its offset.
constexpr size_t kIndexedQuads = 16384;
// Half the indexed range, so two full draws fit before the attributes must be pointed elsewhere.
constexpr size_t kMaxQuadsPerDraw = 8192;
static_assert(sizeof(QuadVertex) == 20 && sizeof(Quad) == 80, "vertex layout sent to GL as is");

GLenum glFactor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
  }
  return GL_ONE;
}

// The quad's bounding box: its fragments, near enough.
float areaOf(const Quad& q) {
  // Given a braced list, minmax returns a pair of values and not references, so the bindings
  // outlive the list.
  auto [left, right] = std::minmax({q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x});
  auto [bottom, top] = std::minmax({q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y});
  return (right - left) * (top - bottom);
}

}  // namespace

QuadBatcher::QuadBatcher(const ShaderLibrary& shaders) : shaders_(shaders) {
  GLuint buffers[3];
  glGenBuffers(3, buffers);
  vertexBuffer_ = buffers[0];
  slotBuffer_ = buffers[1];
  indexBuffer_ = buffers[2];
  detail::gpuObjectCounts().buffers += 3;
  // Two triangles per quad: bottom-left, bottom-right, top-right and
  // top-right, top-left, bottom-left, counter-clockwise.
  constexpr GLushort kCorners[6] = {0, 1, 3, 3, 2, 0};
  std::vector<GLushort> indices(kIndexedQuads * 6);
  // Index 7 belongs to quad 1, corner 1: 7 / 6 * 4 + 1 = 5. The last quad, 16383, ends at vertex
  // 65535, the largest a GLushort holds.
  for (size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<GLushort>(i / 6 * 4 + kCorners[i % 6]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  pending_.reserve(1024);
  pendingSlots_.reserve(1024);
  bindGlState();
  GB_GL_CHECK("batcher set-up");
}

QuadBatcher::~QuadBatcher() {
  const GLuint buffers[3] = {vertexBuffer_, slotBuffer_, indexBuffer_};
  glDeleteBuffers(3, buffers);
  detail::gpuObjectCounts().buffers -= 3;
}

// Returns the slot of the texture within this draw, taking a free one if needed, or -1 when the
// quad must start another draw. A refusal changes nothing in the draw.
int QuadBatcher::Draw::join(const std::shared_ptr<Texture>& texture, float quadArea) {
  int slot = 0;
  while (slot < slots && textures[slot] != texture) ++slot;
  if (slot == kTextureSlots) return -1;
  // Estimates the extra texture samples if each fragment reads every slot. A second texture
  // bringing 500 to an area of 1000 costs 1500 * (2 - 1) = 1500; with a single texture the cost is
  // 0, so such a draw grows without limit.
  const float extra = (area + quadArea) * float(std::max(slots, slot + 1) - 1);
  if (count > 0 && extra > kExtraSampleBudget) return -1;
  if (slot == slots) textures[slots++] = texture;
  area += quadArea;
  return slot;
}

// Makes vertex 0 of the index buffer mean the first corner of the given quad. GL records the array
// buffer bound at each pointer call, hence the switch to slotBuffer_ for the slots alone. Colours
// are normalised to 0..1, slots are not, so the shader gets the slot number itself.
void QuadBatcher::pointAttributesAt(size_t quad) {
  attributeBase_ = quad;
  const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  const size_t offset = quad * sizeof(Quad);
  auto at = [offset](size_t field) { return reinterpret_cast<const void*>(offset + field); };
  glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, position)));
  glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, uv)));
  glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadVertex, color)));
  glBindBuffer(GL_ARRAY_BUFFER, slotBuffer_);
  glVertexAttribPointer(kSlotAttribute, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, reinterpret_cast<const void*>(quad * 4));
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

void QuadBatcher::bindGlState() {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  for (unsigned attribute : {kPositionAttribute, kTexCoordAttribute, kColorAttribute, kSlotAttribute})
    glEnableVertexAttribArray(attribute);
  pointAttributesAt(0);
  // Writing restarts at the front of the buffers, in step with the attributes just pointed there.
  used_ = 0;
  glEnable(GL_BLEND);
}

void QuadBatcher::add(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend, ShaderKind shader,
                      float threshold) {
  // The threshold matters to AlphaTest alone; a fixed 1 elsewhere keeps a stray value from
  // splitting a batch.
  const State next{blend, shader, shader == ShaderKind::AlphaTest ? threshold : 1};
  const float area = areaOf(quad);
  // Looking further back than the last draw would paint this quad beneath ones added before it.
  int slot = !draws_.empty() && draws_.back().state == next ? draws_.back().join(texture, area) : -1;
  if (slot < 0) {
    draws_.push_back({next, {}, 0, pending_.size(), 0});
    // An empty draw accepts its first quad whatever its area, so this join yields slot 0.
    slot = draws_.back().join(texture, area);
  }
  ++draws_.back().count;
  pending_.push_back(quad);
  const auto s = static_cast<uint8_t>(slot);
  // The slot is a vertex attribute, so each of the four corners carries a copy.
  pendingSlots_.push_back({s, s, s, s});
}

size_t QuadBatcher::upload() {
  const auto bytes = [](size_t quads) { return static_cast<GLsizeiptr>(quads * sizeof(Quad)); };
  const auto slotBytes = [](size_t quads) { return static_cast<GLsizeiptr>(quads * 4); };
  // Each flush of a frame writes after the last one, never into what GL may
  // still be drawing from; when the buffer is full it gets new storage. (New
  // storage every frame costs Mesa's software GL more than the whole upload.)
  if (used_ + pending_.size() > bufferQuads_) {
    bufferQuads_ = std::max({pending_.size() * 2, bufferQuads_ * 2, size_t{1024}});
    glBufferData(GL_ARRAY_BUFFER, bytes(bufferQuads_), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, slotBuffer_);
    glBufferData(GL_ARRAY_BUFFER, slotBytes(bufferQuads_), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    used_ = 0;
  }
  const size_t at = used_;
  glBufferSubData(GL_ARRAY_BUFFER, bytes(at), bytes(pending_.size()), pending_.data());
  glBindBuffer(GL_ARRAY_BUFFER, slotBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, slotBytes(at), slotBytes(pending_.size()), pendingSlots_.data());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  used_ += pending_.size();
  return at;
}

void QuadBatcher::flush() {
  if (pending_.empty()) return;
  const size_t base = upload();
  // Only what changes from one draw to the next goes to GL.
  const ShaderProgram* program = nullptr;
  // Raw pointers are enough here: the draws share ownership of their textures until they are
  // cleared below.
  std::array<const Texture*, kTextureSlots> bound{};
  std::optional<BlendFunc> blend;
  float threshold = -1;
  for (const Draw& draw : draws_) {
    const State& s = draw.state;
    const ShaderProgram& next = shaders_.get(s.shader, draw.slots);
    if (&next != program) {
      shaders_.use(next);
      program = &next;
      // The value the new program holds is not known here, so the next AlphaTest draw has to send
      // its own.
      threshold = -1;
    }
    if (s.shader == ShaderKind::AlphaTest && s.threshold != threshold) {
      next.setThreshold(s.threshold);
      threshold = s.threshold;
    }
    for (int i = 0; i < draw.slots; ++i)
      if (bound[i] != draw.textures[i].get()) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, draw.textures[i]->id());
        bound[i] = draw.textures[i].get();
      }
    // Colour as asked; alpha always composited as premultiplied "over", so
    // that a render target keeps a coverage it can be drawn back with.
    if (blend != s.blend) {
      glBlendFuncSeparate(glFactor(s.blend.src), glFactor(s.blend.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      blend = s.blend;
    }
    const size_t end = base + draw.first + draw.count;
    for (size_t first = base + draw.first; first < end; first += kMaxQuadsPerDraw) {
      const size_t count = std::min(kMaxQuadsPerDraw, end - first);
      // The first test also guards the unsigned subtraction in the second. For 20000 quads from 0
      // with the base at 0, the draws take 8192, 8192 and 3616; the second ends exactly at 16384
      // and fits, the third moves the base to 16384.
      if (first < attributeBase_ || first + count - attributeBase_ > kIndexedQuads) pointAttributesAt(first);
      const auto indexOffset = (first - attributeBase_) * 6 * sizeof(GLushort);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(indexOffset));
      ++stats_.drawCalls;
      stats_.quads += static_cast<int>(count);
    }
  }
  // These three describe the same quads and must be emptied together; clearing draws_ also lets go
  // of the textures.
  pending_.clear();
  pendingSlots_.clear();
  draws_.clear();
  GB_GL_CHECK("batch flush");
}

void QuadBatcher::setProjection(const Mat4& m) {
  // Quads already added belong to the old projection, so they are drawn before it changes.
  flush();
  shaders_.setProjection(m);
}

}  // namespace eng::render
