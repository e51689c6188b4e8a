/*
 * Draws the scene graph's quads with the GPU renderer, and keeps a GPU copy of each picture drawn
 * in textures_, keyed by the texture's id. submit() asks gpuTexture() for that copy, which is made
 * on first use and made again when the version has moved on. Small pictures share one page, and
 * their texture coordinates are moved onto it just before drawing. Render targets take the same
 * road but own their surface, and beginTarget() and endTarget() must come in pairs. When a
 * Texture2D is destroyed, its hook reaches forget(), which drops the copy.
 */
#include "engine/platform/gl_renderer.h"

#include "engine/graphics/texture2d.h"
#include "engine/services/log.h"

namespace eng::platform {
namespace {

uint32_t glFactor(BlendFactor f) {
  using B = render::BlendFunc;
  switch (f) {
    case BlendFactor::Zero: return B::ZERO;
    case BlendFactor::One: return B::ONE;
    case BlendFactor::SrcAlpha: return B::SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return B::ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return B::DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return B::ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcColor: return B::SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return B::ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstColor: return B::DST_COLOR;
    case BlendFactor::OneMinusDstColor: return B::ONE_MINUS_DST_COLOR;
  }
  // Reached only by a value outside the enumerators.
  return B::ONE;
}

render::Vertex vertex(const QuadVertex& v) {
  return {v.position.x, v.position.y, v.uv.x, v.uv.y, {v.color.r, v.color.g, v.color.b, v.color.a}};
}

// The scene graph lists corners bottom-left, bottom-right, top-left,
// top-right; the GPU side goes round: bottom-left, bottom-right, top-right,
// top-left.
render::Quad gpuQuad(const QuadCommand& q) {
  return {{vertex(q.vertices[0]), vertex(q.vertices[1]), vertex(q.vertices[3]), vertex(q.vertices[2])}};
}

// Pictures up to this size in pixels go on a shared page.
constexpr int kPagedSide = 256;

// Testing the corners is enough, since coordinates inside the quad lie between them. Exactly 0 and
// 1 still count as inside.
bool withinPicture(const render::Quad& q) {
  for (const render::Vertex& v : q.corners)
    if (v.u < 0 || v.u > 1 || v.v < 0 || v.v > 1) return false;
  return true;
}

// Turns coordinates within the picture into coordinates within the page: with at.x 0.25 and
// at.width 0.125, a u of 0.5 becomes 0.3125.
void mapOnto(render::Quad& q, const render::RectF& at) {
  for (render::Vertex& v : q.corners) {
    v.u = at.x + v.u * at.width;
    v.v = at.y + v.v * at.height;
  }
}

render::Alpha alphaOf(const Texture2D& texture) {
  return texture.hasPremultipliedAlpha() ? render::Alpha::Premultiplied : render::Alpha::Straight;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(render::GlContext& context, std::string& error) {
  auto gpu = render::Renderer::create(context, error);
  if (!gpu) return nullptr;
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(gpu)));
}

GlRenderer::GlRenderer(std::unique_ptr<render::Renderer> gpu) : gpu_(std::move(gpu)) {
  Texture2D::setDestroyHook([this](const Texture2D& texture) { forget(texture); });
}

// A Texture2D can outlive the renderer. The hook holds a bare this, so it has to go before the
// object does.
GlRenderer::~GlRenderer() { Texture2D::setDestroyHook(nullptr); }

void GlRenderer::forget(const Texture2D& texture) {
  const auto it = textures_.find(texture.getId());
  if (it == textures_.end()) return;
  // The surface is put aside for makeTarget() to hand out again; once the spares are full it is
  // freed with the entry.
  if (it->second.target && spareTargets_.size() < kSpareTargets) spareTargets_.push_back(std::move(it->second.target));
  textures_.erase(it);
}

// A spare serves only when both sides match exactly. Otherwise a new target is made, and null
// comes back when that fails.
std::unique_ptr<render::RenderTarget> GlRenderer::makeTarget(int width, int height) {
  for (auto it = spareTargets_.begin(); it != spareTargets_.end(); ++it)
    if ((*it)->width() == width && (*it)->height() == height) {
      std::unique_ptr<render::RenderTarget> spare = std::move(*it);
      spareTargets_.erase(it);
      return spare;
    }
  std::string error;
  auto target = render::RenderTarget::create(width, height, error);
  if (!target) log(LogLevel::Error, "render", "render target %d x %d: %s", width, height, error.c_str());
  return target;
}

// The result points into textures_, so it is good only until forget() or a page restart erases the
// entry. Null means there is nothing to draw with: an empty size, a target that could not be made,
// or too few pixels.
GlRenderer::GpuTexture* GlRenderer::gpuTexture(const Texture2D& texture) {
  const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
  if (w <= 0 || h <= 0) return nullptr;
  // This adds an empty entry for a texture not seen before, so the failing paths below erase it
  // again and the next use starts afresh.
  GpuTexture& entry = textures_[texture.getId()];
  if (texture.isRenderTarget()) {
    if (!entry.target) {
      entry.target = makeTarget(w, h);
      if (!entry.target) {
        textures_.erase(texture.getId());
        return nullptr;
      }
      entry.texture = entry.target->texture();
    }
    return &entry;
  }
  if (!entry.texture || entry.version != texture.getVersion()) {
    // Decoding on first use is the point of the lazy picture, so the handle's
    // constness stops here.
    auto& picture = const_cast<Texture2D&>(texture);
    // The upload reads four bytes a pixel, so a 100 x 50 picture needs 20000; with fewer it would
    // read past the end.
    if (picture.getPixels().size() < static_cast<size_t>(w) * h * 4) {
      textures_.erase(texture.getId());
      return nullptr;
    }
    uploadPicture(picture, entry);
  }
  return &entry;
}

void GlRenderer::uploadPicture(Texture2D& texture, GpuTexture& entry) {
  const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
  const uint8_t* pixels = texture.getPixels().data();
  entry.version = texture.getVersion();
  // Both older copies show the previous pixels. ownTexture() makes a copy only when there is none,
  // so a stale one left here would go on being drawn.
  entry.own.reset();
  entry.inPage.reset();
  // Both sides must fit: 256 x 256 is tried on the page, 257 x 10 is not.
  if (w <= kPagedSide && h <= kPagedSide) {
    entry.inPage = page_.place(w, h, pixels, alphaOf(texture));
    if (!entry.inPage) {
      // A full page starts over: the pictures on it go up again when next
      // drawn, over the ones the quads batched so far still show.
      gpu_->flush();
      page_.restart();
      // The places of these pictures are about to be given to others, so their entries must go.
      // The current entry is spared, as the caller still holds a reference to it.
      for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.inPage && &it->second != &entry ? textures_.erase(it) : std::next(it);
      entry.inPage = page_.place(w, h, pixels, alphaOf(texture));
    }
  }
  // A picture too large for the page, or refused even by the restarted one, gets a texture of its
  // own.
  entry.texture = entry.inPage ? page_.page() : render::Texture::fromPixels(w, h, pixels, alphaOf(texture));
}

// A second copy for a picture that lives on the page, made the first time it is drawn past its
// edges and kept until its pixels change.
const std::shared_ptr<render::Texture>& GlRenderer::ownTexture(Texture2D& texture, GpuTexture& entry) {
  if (!entry.own)
    entry.own = render::Texture::fromPixels(texture.getPixelsWide(), texture.getPixelsHigh(),
                                            texture.getPixels().data(), alphaOf(texture));
  return entry.own;
}

void GlRenderer::beginFrame() {
  // A bracket left open in the last frame must not carry over into this one.
  targets_.clear();
  gpu_->beginFrame(clearColor_);
}

void GlRenderer::submit(const QuadCommand& quad) {
  const render::BlendFunc blend{glFactor(quad.blend.src), glFactor(quad.blend.dst)};
  if (!quad.texture) return gpu_->drawSolidQuad(gpuQuad(quad), blend);
  auto& texture = *const_cast<Texture2D*>(static_cast<const Texture2D*>(quad.texture));
  GpuTexture* gpu = gpuTexture(texture);
  if (!gpu) return;
  render::Quad q = gpuQuad(quad);
  // Large pictures and render targets fill their whole texture, so their coordinates go through
  // unchanged.
  if (!gpu->inPage) return gpu_->drawQuad(q, gpu->texture, blend);
  // Past its edges a picture repeats its edge pixels, which only its own
  // texture does.
  if (!withinPicture(q)) return gpu_->drawQuad(q, ownTexture(texture, *gpu), blend);
  mapOnto(q, *gpu->inPage);
  gpu_->drawQuad(q, gpu->texture, blend);
}

void GlRenderer::endFrame() { gpu_->endFrame(); }

void GlRenderer::beginClip(bool inverted, float alphaThreshold) {
  gpu_->beginClip({inverted, alphaThreshold});
}

void GlRenderer::beginClipContent() { gpu_->beginClipContent(); }

void GlRenderer::endClip() { gpu_->endClip(); }

void GlRenderer::beginTarget(const void* target, const Rect& area) {
  const auto* texture = static_cast<const Texture2D*>(target);
  GpuTexture* gpu = texture && texture->isRenderTarget() ? gpuTexture(*texture) : nullptr;
  if (!gpu) {
    // Keep the brackets balanced: the subtree draws on the surface it is on.
    log(LogLevel::Warn, "render", "beginTarget without a render target; drawing in place");
    targets_.push_back(false);
    return;
  }
  targets_.push_back(true);
  gpu_->beginTarget(*gpu->target, {0, 0, 0, 0}, {area.origin.x, area.origin.y, area.size.width, area.size.height});
}

// Pops what beginTarget() noted, so that only a real target is ended. With a failed bracket inside
// a real one the stack is true, false: the first call pops false and leaves the outer target on,
// the second pops true and ends it.
void GlRenderer::endTarget() {
  if (targets_.empty()) return gpu_->endTarget();  // the GPU side reports the misuse
  const bool real = targets_.back();
  targets_.pop_back();
  if (real) gpu_->endTarget();
}

}  // namespace eng::platform
