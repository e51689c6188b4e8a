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

  void setClearColor(Color4B color) { clearColor_ = color; }
  // Of the last frame drawn.
  const FrameStats& stats() const { return gpu_->stats(); }
  // GPU copies held, pictures and targets.
  size_t textureCount() const { return textures_.size(); }
  // Render targets kept from grid effects that ended, each with its texture.
  size_t spareTargetCount() const { return spareTargets_.size(); }

  // What the last frame drew, until the buffers are swapped.
  Image readFrame() const { return gpu_->readFrame(); }
  bool saveScreenshot(const std::string& path, std::string& error) const { return gpu_->saveScreenshot(path, error); }

 private:
  struct GpuTexture {
    unsigned version = 0;
    std::shared_ptr<Texture> texture;      // a picture's upload, or its page
    std::optional<RectF> inPage;           // where on the page it is
    std::shared_ptr<Texture> own;          // for quads reaching past its edges
    std::unique_ptr<RenderTarget> target;  // or a render target
  };
  explicit GlRenderer(std::unique_ptr<render::Renderer> gpu);
  GpuTexture* gpuTexture(const Texture2D& texture);
  void forget(const Texture2D& texture);
  // A spare target of that size, else a new one (null, logged, when GL
  // cannot make it).
  std::unique_ptr<RenderTarget> makeTarget(int width, int height);
  void uploadPicture(Texture2D& texture, GpuTexture& entry);
  const std::shared_ptr<Texture>& ownTexture(Texture2D& texture, GpuTexture& entry);

  // Named in full: in here a plain Renderer is the scene graph's, the base.
  std::unique_ptr<render::Renderer> gpu_;
  std::unordered_map<uint64_t, GpuTexture> textures_;  // by Texture2D::getId()
  TexturePage page_;
  // Targets of grid effects that ended, for the next ones: every lock break
  // shows through one, and a new GL target each time grew the driver's heap.
  static constexpr size_t kSpareTargets = 2;
  std::vector<std::unique_ptr<RenderTarget>> spareTargets_;
  std::vector<bool> targets_;  // per open beginTarget: whether it went to the GPU
  Color4B clearColor_{0, 0, 0, 255};
};

}  // namespace eng::render
