#include "engine/render/renderer.h"

#include "engine/render/gl.h"
#include "engine/render/screenshot.h"
#include "engine/services/log.h"

namespace eng::render {
namespace {

void clearSurface(Color4B c) {
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xff);
  glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void misuse(const char* what) { log(LogLevel::Warn, "render", "%s, ignored", what); }

}  // namespace

std::unique_ptr<Renderer> Renderer::create(GlContext& context, std::string& error,
                                           float designWidth, float designHeight) {
  std::unique_ptr<ShaderLibrary> shaders = ShaderLibrary::build(context.isGles(), error);
  if (!shaders) return nullptr;
  return std::unique_ptr<Renderer>(
      new Renderer(context, std::move(shaders), designWidth, designHeight));
}

Renderer::Renderer(GlContext& context, std::unique_ptr<ShaderLibrary> shaders, float w, float h)
    : context_(context), shaders_(std::move(shaders)) {
  batcher_ = std::make_unique<QuadBatcher>(*shaders_);
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Texture::fromPixels(1, 1, white, Alpha::Premultiplied);
  mapping_.designWidth = w;
  mapping_.designHeight = h;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

Renderer::~Renderer() = default;

void Renderer::bindSurface(const Surface& surface) {
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  const RectF& v = surface.viewport;
  glViewport(int(v.x), int(v.y), int(v.width), int(v.height));
  batcher_->setProjection(surface.projection);
  surface.clips.apply();
}

void Renderer::beginFrame(Color4B clearColor) {
  if (surfaces_.size() > 1) misuse("render target left open at the end of a frame");
  mapping_.drawable = context_.drawableSize();
  GLint screen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  surfaces_.clear();
  // The screen, counted from the drawable's bottom edge as GL counts.
  RectF viewport = mapping_.screen();
  viewport.y = float(mapping_.drawable.height) - viewport.y - viewport.height;
  surfaces_.push_back({static_cast<unsigned>(screen), viewport, mapping_.projection(), {}});
  batcher_->resetStats();
  batcher_->bindGlState();
  bindSurface(surfaces_.back());
  clearSurface(clearColor);
}

void Renderer::submit(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend) {
  if (surfaces_.empty()) return misuse("quad drawn outside a frame");
  const StencilClips& c = clips();
  if (c.droppingMask()) return;
  const bool alphaTested = c.drawingMask() && c.maskThreshold() < 1;
  batcher_->add(quad, texture, blend, alphaTested ? ShaderKind::AlphaTest : ShaderKind::Textured, c.maskThreshold());
}

void Renderer::drawQuad(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend) {
  if (!texture) return misuse("textured quad without a texture");
  submit(quad, texture, blend);
}

// A white texel times the colour is the colour: solid quads share the
// textured quads' program, and their draws.
void Renderer::drawSolidQuad(const Quad& quad, BlendFunc blend) { submit(quad, white_, blend); }

void Renderer::beginClip(const ClipOptions& options) {
  if (surfaces_.empty()) return misuse("clip begun outside a frame");
  batcher_->flush();
  clips().beginMask(options);
}

void Renderer::beginClipContent() {
  if (surfaces_.empty() || clips().empty() || !clips().drawingMask())
    return misuse("clip content without a clip mask");
  batcher_->flush();
  clips().beginContent();
}

void Renderer::endClip() {
  if (surfaces_.empty() || clips().empty()) return misuse("clip ended without a clip");
  batcher_->flush();
  clips().end();
}

void Renderer::beginTarget(RenderTarget& target, Color4B clearColor, const RectF& area) {
  if (surfaces_.empty()) return misuse("render target begun outside a frame");
  batcher_->flush();
  // Upside down, so that the texture's first row is the area's top edge and
  // the target reads like any picture.
  surfaces_.push_back({target.framebuffer(),
                       {0, 0, float(target.width()), float(target.height())},
                       orthographic(area.x, area.x + area.width, area.y + area.height, area.y),
                       {}});
  bindSurface(surfaces_.back());
  clearSurface(clearColor);
}

void Renderer::endTarget() {
  if (surfaces_.size() < 2) return misuse("render target ended without one begun");
  batcher_->flush();
  surfaces_.pop_back();
  bindSurface(surfaces_.back());
}

void Renderer::endFrame() {
  if (surfaces_.empty()) return misuse("frame ended without one begun");
  if (surfaces_.size() > 1 || !clips().empty()) misuse("clip or render target left open");
  batcher_->flush();
  while (surfaces_.size() > 1) endTarget();
  while (!clips().empty()) clips().end();
  GB_GL_CHECK("end of frame");
}

Image Renderer::readFrame() const {
  return readPixels(0, 0, mapping_.drawable.width, mapping_.drawable.height);
}

bool Renderer::saveScreenshot(const std::string& path, std::string& error) const {
  return writePng(path, readFrame(), error);
}

}  // namespace eng::render
