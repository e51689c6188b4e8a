/*
 * Draws the scene's quads through the GPU batches. For a textured quad it finds or uploads the
 * picture behind the handle, drops the quad when it could not change a pixel, works out which part
 * of it is opaque, and shifts its coordinates when the picture lies on the shared page. These
 * steps meet in textures_, which submit and beginTarget fill and the texture destroy hook and a
 * page restart empty. Quads are only recorded until gpu_ draws them, so gpu_ is flushed before a
 * target or page they may still need is dropped or reused. Target brackets must pair up, and
 * targets_ remembers which of them reached the GPU.
 */
#include "engine/render/gl_renderer.h"

#include <algorithm>

#include "engine/graphics/texture2d.h"
#include "engine/render/occlusion.h"
#include "engine/services/log.h"

namespace eng::render {
namespace {

// Pictures up to this size in pixels go on a shared page.
constexpr int kPagedSide = 256;

// Coordinates of exactly 0 or 1 still count as inside, so a quad showing the whole picture can use
// the page.
bool withinPicture(const Quad& q) {
  for (const QuadVertex& v : q)
    if (v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1) return false;
  return true;
}

// Picture coordinates run 0 to 1 and are scaled into the picture's place on the page: with at =
// {0.5, 0.25, 0.25, 0.25}, (1, 0) becomes (0.75, 0.25).
void mapOnto(Quad& q, const RectF& at) {
  for (QuadVertex& v : q) v.uv = {at.x + v.uv.x * at.width, at.y + v.uv.y * at.height};
}

RectF mappedOnto(const RectF& r, const RectF& at) {
  return {at.x + r.x * at.width, at.y + r.y * at.height, r.width * at.width, r.height * at.height};
}

Alpha alphaOf(const Texture2D& texture) {
  return texture.hasPremultipliedAlpha() ? Alpha::Premultiplied : Alpha::Straight;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(GlContext& context, std::string& error) {
  auto gpu = render::Renderer::create(context, error);
  if (!gpu) return nullptr;
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(gpu)));
}

GlRenderer::GlRenderer(std::unique_ptr<render::Renderer> gpu) : gpu_(std::move(gpu)) {
  // The hook captures this, so the destructor must clear it before a texture can outlive the
  // renderer and call into it.
  Texture2D::setDestroyHook([this](const Texture2D& texture) { forget(texture); });
}

GlRenderer::~GlRenderer() { Texture2D::setDestroyHook(nullptr); }

void GlRenderer::forget(const Texture2D& texture) {
  const auto it = textures_.find(texture.getId());
  if (it == textures_.end()) return;
  // A moved-from pointer is null, so the flush below runs only when the spares are full and the
  // target is really about to be destroyed with quads perhaps still recorded for it.
  if (it->second.kept && spareKept_.size() < kKeptSpares) spareKept_.push_back(std::move(it->second.kept));
  if (it->second.kept) gpu_->flush();
  textures_.erase(it);
}

RenderTarget* GlRenderer::sized(std::unique_ptr<RenderTarget>& target, int width, int height) {
  if (!target || target->width() != width || target->height() != height) {
    // A failed create leaves target null, so the next call of the same size tries again.
    if (target) gpu_->flush();
    std::string error;
    target = RenderTarget::create(width, height, error);
    if (!target) log(LogLevel::Error, "render", "render target %d x %d: %s", width, height, error.c_str());
  }
  return target.get();
}

RenderTarget* GlRenderer::sharedTarget(size_t depth, int width, int height) {
  // The list grows to the deepest nesting seen and does not shrink. Growing it moves only the
  // owning pointers, so targets already open further out stay where they are.
  if (sharedTargets_.size() <= depth) sharedTargets_.resize(depth + 1);
  return sized(sharedTargets_[depth], width, height);
}

RenderTarget* GlRenderer::keptTarget(const Texture2D& texture) {
  GpuTexture& entry = textures_[texture.getId()];
  const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
  // A spare is looked for only when the texture has no target yet; one whose size changed is
  // remade by sized().
  if (!entry.kept) {
    const auto spare = std::find_if(spareKept_.begin(), spareKept_.end(),
                                    [&](const auto& t) { return t->width() == w && t->height() == h; });
    if (spare != spareKept_.end()) {
      entry.kept = std::move(*spare);
      spareKept_.erase(spare);
    }
  }
  return sized(entry.kept, w, h);
}

// A render target that is not kept answers false, because its shared target is overwritten by the
// next one at the same depth.
bool GlRenderer::holdsDrawing(const void* target) const {
  const auto* texture = static_cast<const Texture2D*>(target);
  if (!texture || !texture->isKeptRenderTarget()) return false;
  const auto it = textures_.find(texture->getId());
  // Its GL target, once made, is drawn into at once and is its own.
  return it != textures_.end() && it->second.kept;
}

GlRenderer::GpuTexture* GlRenderer::gpuTexture(const Texture2D& texture) {
  const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
  if (w <= 0 || h <= 0) return nullptr;
  if (texture.isRenderTarget()) {
    // Shows what its last beginTarget drew; nothing before that.
    const auto it = textures_.find(texture.getId());
    return it == textures_.end() || !it->second.texture ? nullptr : &it->second;
  }
  GpuTexture& entry = textures_[texture.getId()];
  // A new entry has no texture and so is always uploaded; later the upload repeats only when the
  // version differs.
  if (!entry.texture || entry.version != texture.getVersion()) {
    // Decoding on first use is the point of the lazy picture, so the handle's
    // constness stops here.
    auto& picture = const_cast<Texture2D&>(texture);
    // Too few bytes for four per pixel means there is no picture to upload: 100 x 50 needs 20000.
    // The entry just made is erased again so that textureCount() does not count it.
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
  // The old page place and own texture show the former pixels, so both go before the new upload.
  entry.version = texture.getVersion();
  entry.own.reset();
  entry.inPage.reset();
  if (w <= kPagedSide && h <= kPagedSide) {
    entry.inPage = page_.place(w, h, pixels, alphaOf(texture));
    if (!entry.inPage) {
      // A full page starts over: the pictures on it go up again when next
      // drawn, over the ones the quads recorded so far still show.
      gpu_->flush();
      page_.restart();
      // The entry being filled must survive this loop since the caller holds a reference to it;
      // erasing other elements of an unordered_map leaves that reference valid.
      for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.inPage && &it->second != &entry ? textures_.erase(it) : std::next(it);
      entry.inPage = page_.place(w, h, pixels, alphaOf(texture));
    }
  }
  // A picture that is too large, or that even a fresh page did not take, gets a texture to itself.
  entry.texture = entry.inPage ? page_.page() : Texture::fromPixels(w, h, pixels, alphaOf(texture));
  entry.blank = BlankAreas(pixels, w, h);
  entry.opaque = OpaqueTexels(pixels, w, h);
}

bool GlRenderer::changesNothing(const QuadCommand& quad, const GpuTexture& gpu) const {
  // The blend and mask tests come first: without them even an all-zero quad may change pixels or
  // the clip's stencil.
  if (!quad.blend.keepsPixelForZeroSource() || gpu_->markingMaskByArea()) return false;
  const RectF uv = uvBounds(quad.vertices);
  return gpu.blank.blank(uv.x, uv.y, uv.x + uv.width, uv.y + uv.height);
}

std::optional<RectF> GlRenderer::opaqueTexels(const QuadCommand& quad, const GpuTexture& gpu) {
  if (!mayHide(quad.vertices, quad.blend)) return std::nullopt;
  const RectF uv = uvBounds(quad.vertices);
  return gpu.opaque.opaquePart(uv.x, uv.y, uv.x + uv.width, uv.y + uv.height);
}

const std::shared_ptr<Texture>& GlRenderer::ownTexture(Texture2D& texture, GpuTexture& entry) {
  // Made only when a quad first needs it, and kept until the next upload resets it.
  if (!entry.own)
    entry.own = Texture::fromPixels(texture.getPixelsWide(), texture.getPixelsHigh(), texture.getPixels().data(),
                                    alphaOf(texture));
  return entry.own;
}

void GlRenderer::beginFrame() {
  // Brackets left open by the previous frame are forgotten here, so they cannot shift this frame's
  // nesting depth.
  targets_.clear();
  gpu_->beginFrame(clearColor_);
}

void GlRenderer::submit(const QuadCommand& quad) {
  if (!quad.texture) return gpu_->drawSolidQuad(quad.vertices, quad.blend);
  // The handle comes as an untyped const pointer; constness is cast away because reading the
  // pixels may decode the picture.
  auto& texture = *const_cast<Texture2D*>(static_cast<const Texture2D*>(quad.texture));
  GpuTexture* gpu = gpuTexture(texture);
  if (!gpu || changesNothing(quad, *gpu)) return;
  // The result is in the picture's own coordinates, so it is moved onto the page below together
  // with the quad's corners.
  const std::optional<RectF> opaque = opaqueTexels(quad, *gpu);
  if (!gpu->inPage) return gpu_->drawQuad(quad.vertices, gpu->texture, quad.blend, opaque);
  // Past its edges a picture repeats its edge pixels, which only its own
  // texture does.
  if (!withinPicture(quad.vertices))
    return gpu_->drawQuad(quad.vertices, ownTexture(texture, *gpu), quad.blend, opaque);
  Quad onPage = quad.vertices;
  mapOnto(onPage, *gpu->inPage);
  gpu_->drawQuad(onPage, gpu->texture, quad.blend,
                 opaque ? std::optional(mappedOnto(*opaque, *gpu->inPage)) : std::nullopt);
}

void GlRenderer::endFrame() { gpu_->endFrame(); }

void GlRenderer::beginClip(bool inverted, float alphaThreshold) { gpu_->beginClip({inverted, alphaThreshold}); }

void GlRenderer::beginClipContent() { gpu_->beginClipContent(); }

void GlRenderer::endClip() { gpu_->endClip(); }

void GlRenderer::beginTarget(const void* target, const Rect& area) {
  const auto* texture = static_cast<const Texture2D*>(target);
  // Only brackets that reached the GPU count as depth: with {true, false} open, the next target
  // takes shared slot 1.
  const auto depth = static_cast<size_t>(std::count(targets_.begin(), targets_.end(), true));
  const bool drawable =
      texture && texture->isRenderTarget() && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0;
  RenderTarget* gpu = !drawable                        ? nullptr
                      : texture->isKeptRenderTarget() ? keptTarget(*texture)
                                                      : sharedTarget(depth, texture->getPixelsWide(), texture->getPixelsHigh());
  if (!gpu) {
    // Keep the brackets balanced: the subtree draws on the surface it is on.
    log(LogLevel::Warn, "render", "beginTarget without a render target; drawing in place");
    targets_.push_back(false);
    return;
  }
  // Several scene textures may point at the same shared GL texture, so each must be drawn back
  // before another target begins at its depth.
  textures_[texture->getId()].texture = gpu->texture();
  targets_.push_back(true);
  gpu_->beginTarget(*gpu, {0, 0, 0, 0}, {area.origin.x, area.origin.y, area.size.width, area.size.height});
}

void GlRenderer::endTarget() {
  if (targets_.empty()) return gpu_->endTarget();  // the GPU side reports the misuse
  const bool real = targets_.back();
  targets_.pop_back();
  // A bracket that fell back to drawing in place sent no beginTarget to the GPU, so its end must
  // not be sent either.
  if (real) gpu_->endTarget();
}

}  // namespace eng::render
