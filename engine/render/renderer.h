#pragma once
// The frame API. Callers submit, in draw order, quads in design points with a
// texture, blend function and shader; clips and render targets bracket what
// they affect. Nothing here knows about nodes.
//
//   renderer.beginFrame(clear);
//   renderer.drawQuad(...);                 // batched
//   renderer.beginClip({inverted, threshold});
//     renderer.drawQuad(...);               // the mask
//   renderer.beginClipContent();
//     renderer.drawQuad(...);               // shown where the mask allows
//   renderer.endClip();
//   renderer.endFrame();                    // then readFrame(), then swap
#include <memory>
#include <string>
#include <vector>

#include "engine/render/batcher.h"
#include "engine/render/design_mapping.h"
#include "engine/render/gl_context.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/stencil_clips.h"
#include "engine/render/texture.h"
#include "engine/render/types.h"

namespace eng::render {

class Renderer {
 public:
  // Null with a one-line reason (such as a shader's compile log) in error.
  static std::unique_ptr<Renderer> create(GlContext& context, std::string& error,
                                          float designWidth = kDesignWidth,
                                          float designHeight = kDesignHeight);
  ~Renderer();

  // Maps the design area onto the screen of the drawable as it is now (the
  // window may have been resized) and clears the whole drawable, bars and all.
  void beginFrame(Color4B clearColor);
  void drawQuad(const Quad& quad, const std::shared_ptr<Texture>& texture,
                BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED);
  void drawSolidQuad(const Quad& quad, BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED);

  // Quads drawn after beginClip form the mask, those after beginClipContent
  // the clipped content. Up to StencilClips::kMaxDepth levels nest.
  void beginClip(const ClipOptions& options);
  void beginClipContent();
  void endClip();

  // Draws into target until endTarget; the design rectangle area fills it
  // (uv (0, 0) at the area's top-left when its texture is drawn).
  // Targets nest, each with its own clips.
  void beginTarget(RenderTarget& target, Color4B clearColor, const RectF& area = {0, 0, kDesignWidth, kDesignHeight});
  void endTarget();

  // Draws what is still batched. The frame's pixels can be read until swap.
  void endFrame();
  // Draws what is batched so far: before pixels of a texture it uses change.
  void flush() { batcher_->flush(); }
  // A clip's mask is being drawn and counts its quads' whole area, so even a
  // transparent quad marks it.
  bool markingMaskByArea() const {
    return !surfaces_.empty() && surfaces_.back().clips.drawingMask() && surfaces_.back().clips.maskThreshold() >= 1;
  }

  // Draw calls and quads since beginFrame.
  const FrameStats& stats() const { return batcher_->stats(); }
  const DesignMapping& mapping() const { return mapping_; }
  // The drawable's pixels, top row first.
  Image readFrame() const;
  bool saveScreenshot(const std::string& path, std::string& error) const;

 private:
  struct Surface {
    unsigned framebuffer = 0;
    RectF viewport;  // from the bottom-left corner, in pixels
    Mat4 projection{};
    StencilClips clips;
  };
  Renderer(GlContext& context, std::unique_ptr<ShaderLibrary> shaders, float w, float h);
  void bindSurface(const Surface& surface);
  void submit(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend);
  StencilClips& clips() { return surfaces_.back().clips; }

  GlContext& context_;
  std::unique_ptr<ShaderLibrary> shaders_;
  std::unique_ptr<QuadBatcher> batcher_;
  std::shared_ptr<Texture> white_;  // the texture of solid quads
  DesignMapping mapping_;
  std::vector<Surface> surfaces_;  // the screen, then the targets being drawn into
};

}  // namespace eng::render
