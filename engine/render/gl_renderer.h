#pragma once
// The scene graph's renderer on the GPU: the quads of its QuadCommands go to
// the batches as they are, clips and render targets map onto the GPU side's
// own. The pictures behind the commands' Texture2D handles are uploaded on
// first use and again when their version changes; a texture's GPU copy goes
// when the texture does. Small pictures share a texture page, so that a HUD
// of labels is one draw.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/render.h"
#include "engine/render/blank_areas.h"
#include "engine/render/opaque_texels.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_page.h"

namespace eng {
class Texture2D;
}

namespace eng::render {

class GlRenderer : public eng::Renderer {
 public:
  // Null with a one-line reason in error.
  static std::unique_ptr<GlRenderer> create(GlContext& context, std::string& error);
  ~GlRenderer() override;

  void beginFrame() override;
  void submit(const QuadCommand& quad) override;
  void endFrame() override;
  void beginClip(bool inverted, float alphaThreshold) override;
  void beginClipContent() override;
  void endClip() override;
  void beginTarget(const void* target, const Rect& area) override;
  void endTarget() override;
  bool holdsDrawing(const void* target) const override;

  void setClearColor(Color4B color) { clearColor_ = color; }
  // Of the last frame drawn: what it drew again.
  const FrameStats& stats() const { return gpu_->stats(); }
  // Whether the last frame drew anything; when not, the screen still shows
  // it and need not be presented again.
  bool drewFrame() const { return gpu_->drewFrame(); }
  // The screen's rectangles the last frame drawn drew again.
  const std::vector<PixelBox>& damaged() const { return gpu_->damaged(); }
  // The next frame is drawn whole: after the screen lost its picture.
  void redrawWhole() { gpu_->redrawWhole(); }
  // The last frame drawn again, whole (render::Renderer::drawLastFrameWhole).
  void drawLastFrameWhole() { gpu_->drawLastFrameWhole(); }
  // GPU copies held, pictures and targets.
  size_t textureCount() const { return textures_.size(); }
  // GL render targets held for the render targets of the scene graph, one
  // per nesting depth drawn so far, each with its texture.
  size_t sharedTargetCount() const { return sharedTargets_.size(); }
  // Those of kept render targets that went, held for the next ones.
  size_t spareTargetCount() const { return spareKept_.size(); }

  // The picture the last frame left.
  Image readFrame() const { return gpu_->readFrame(); }
  bool saveScreenshot(const std::string& path, std::string& error) const { return gpu_->saveScreenshot(path, error); }

 private:
  struct GpuTexture {
    unsigned version = 0;
    // A picture's upload or its page; for a render target, the shared
    // target it was last drawn into, or its kept one's texture.
    std::shared_ptr<Texture> texture;
    std::unique_ptr<RenderTarget> kept;  // of a kept render target
    std::optional<RectF> inPage;   // where on the page it is
    std::shared_ptr<Texture> own;  // for quads reaching past its edges
    BlankAreas blank;               // of a picture
    OpaqueTexels opaque;            // of a picture
  };
  explicit GlRenderer(std::unique_ptr<render::Renderer> gpu);
  GpuTexture* gpuTexture(const Texture2D& texture);
  void forget(const Texture2D& texture);
  // The target that every render target nested depth deep draws into, made
  // (or remade at a new size) as needed; null, logged, when GL cannot.
  RenderTarget* sharedTarget(size_t depth, int width, int height);
  // Made, or made again when its size differs; the frame recorded so far
  // is drawn before a target it may draw into goes.
  RenderTarget* sized(std::unique_ptr<RenderTarget>& target, int width, int height);
  // The kept render target's own GL target, made (or remade at a new size)
  // as needed; null, logged, when GL cannot.
  RenderTarget* keptTarget(const Texture2D& texture);
  void uploadPicture(Texture2D& texture, GpuTexture& entry);
  const std::shared_ptr<Texture>& ownTexture(Texture2D& texture, GpuTexture& entry);
  // Whether the quad would leave every pixel as it is: all its texels are
  // zero, its blend keeps what is below, and no clip's mask is being marked
  // by area (a transparent quad still marks one).
  bool changesNothing(const QuadCommand& quad, const GpuTexture& gpu) const;
  // The part of the quad's texture rectangle whose texels are all opaque
  // (OpaqueTexels::opaquePart), asked only of a quad that could then hide
  // what is below.
  static std::optional<RectF> opaqueTexels(const QuadCommand& quad, const GpuTexture& gpu);

  // Named in full: in here a plain Renderer is the scene graph's, the base.
  std::unique_ptr<render::Renderer> gpu_;
  std::unordered_map<uint64_t, GpuTexture> textures_;  // by Texture2D::getId()
  TexturePage page_;
  // By nesting depth. A render target is drawn back right after it is drawn
  // (a grid effect's tiles), so one GL target serves all at a depth: every
  // lock break used to make its own, and the driver's heap grew by them.
  std::vector<std::unique_ptr<RenderTarget>> sharedTargets_;
  // The GL targets of kept render targets that went, for the next ones of
  // their size: a stage's board makes two a stage, and targets made and
  // dropped grew the driver's heap by their holes as the shared ones did.
  static constexpr size_t kKeptSpares = 4;
  std::vector<std::unique_ptr<RenderTarget>> spareKept_;
  std::vector<bool> targets_;  // per open beginTarget: whether it went to the GPU
  Color4B clearColor_{0, 0, 0, 255};
};

}  // namespace eng::render
