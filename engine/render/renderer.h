#pragma once
// The frame API. Callers submit, in draw order, quads in design points with a
// texture, blend function and shader; clips and render targets bracket what
// they affect. Nothing here knows about nodes.
//
//   renderer.beginFrame(clear);
//   renderer.drawQuad(...);                 // recorded
//   renderer.beginClip({inverted, threshold});
//     renderer.drawQuad(...);               // the mask
//   renderer.beginClipContent();
//     renderer.drawQuad(...);               // shown where the mask allows
//   renderer.endClip();
//   renderer.endFrame();                    // drawn, if it changed; then readFrame(), swap
//
// A frame costs what changes. It is recorded, then held against the last
// one (frame_damage.h): when they are the same nothing is drawn (drewFrame()
// is false and the screen need not be shown again); otherwise only the
// rectangles where they differ are drawn again: right on the screen where it
// keeps its pixels, else into a kept copy of the frame, which then goes onto
// the screen. The render targets a frame draws into are drawn whole. What
// opaque quads cover entirely is neither drawn nor compared (occlusion.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/batcher.h"
#include "engine/render/design_mapping.h"
#include "engine/render/frame_damage.h"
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
  // window may have been resized); the whole drawable, bars and all, is
  // cleared to clearColor.
  void beginFrame(Color4B clearColor);
  // opaqueTexels: a part of the quad's texture rectangle (in its texture
  // coordinates) whose texels all have an alpha of one, which only the
  // caller, who has the pixels, knows. An opaque quad (opaque colour, a
  // blend that keeps the source alone) then hides what it covers there.
  void drawQuad(const Quad& quad, const std::shared_ptr<Texture>& texture,
                BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED,
                const std::optional<RectF>& opaqueTexels = std::nullopt);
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

  // Draws what changed since the last frame (see above).
  void endFrame();
  // Draws what is recorded so far: before pixels of a texture it uses
  // change, or a render target goes. The frame is then drawn whole.
  void flush();
  // A clip's mask is being recorded and counts its quads' whole area, so
  // even a transparent quad marks it.
  bool markingMaskByArea() const;
  // Whether the last frame drew anything on the screen; when not, it is the
  // frame before it, which the screen still shows.
  bool drewFrame() const { return drew_; }
  // The next frame is drawn whole and shown, whatever it holds: after the
  // screen lost its picture.
  void redrawWhole() { wholeNext_ = true; }
  // Draws the last frame again, whole and plainly (every quad and clip, the
  // hidden ones too), and shows it: what its rectangles drawn again must
  // equal. Right after the frame, before a render target it drew into goes.
  void drawLastFrameWhole();

  // The screen's rectangles the last frame drawn drew again (of the
  // drawable's pixels, from its bottom-left).
  const std::vector<PixelBox>& damaged() const { return damaged_; }
  // Draw calls, quads and pixels of the last frame drawn, as it was drawn:
  // its passes only (the targets' and the kept frame's).
  const FrameStats& stats() const { return stats_; }
  const DesignMapping& mapping() const { return mapping_; }
  // The drawable's pixels as the last frame left them, top row first.
  Image readFrame() const;
  bool saveScreenshot(const std::string& path, std::string& error) const;

 private:
  // What the frame API was asked, in order, to be drawn at the frame's end.
  struct Op {
    enum class Kind : uint8_t { Quad, BeginClip, ClipContent, EndClip, BeginTarget, EndTarget };
    Kind kind = Kind::Quad;
    BlendFunc blend;
    ClipOptions clip;
    Quad quad{};
    std::shared_ptr<Texture> texture;
    RenderTarget* target = nullptr;
    Color4B clear;
    RectF area;
    uint64_t drawing = 0;  // of a target: its drawing, summed up (Texture::drawnAs)
    int drawn = -1;        // of a quad on the screen: its place in drawn_
    PixelBox marked;       // of a clip on the screen: pixels its mask surely marks
  };
  // A target or a clip open while the frame is recorded.
  struct Open {
    size_t op;  // its begin
    bool target;
    bool content = false;   // of a clip
    uint64_t ordinal = 0;   // of a clip: how many began before it this frame
    uint64_t drawing = kHashStart;  // of a target: the hash of what it holds so far
  };
  // A surface drawn into: the screen (the kept frame) or a target.
  struct Surface {
    unsigned framebuffer = 0;
    RectF viewport;  // from the bottom-left corner, in pixels
    Mat4 projection{};
    StencilClips clips;
    bool scissored = false;              // to the pass's rectangle (the screen's)
    PixelBox pixels;                     // all of it
    float originX = 0, originY = 0;      // where design point (0, 0) lands, in pixels
    float scaleX = 1, scaleY = 1;        // pixels per point
  };
  Renderer(GlContext& context, std::unique_ptr<ShaderLibrary> shaders, float w, float h);
  void recordQuad(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend,
                  const std::optional<RectF>& opaqueTexels);
  // Of a quad on the screen: the pixels it paints over whole, within the
  // clips open around it; or, drawn into a clip's mask, what that marks.
  void noteCover(DrawnQuad& drawn, const Quad& quad, const Texture& texture, const std::optional<RectF>& opaqueTexels);
  Open* innermostTarget();
  // The clips open around what is recorded now, within its surface, summed up.
  uint64_t openClips() const;
  // The version a texture will have once the ops so far are drawn.
  uint64_t versionOf(const Texture& texture) const;
  // The screen's rectangles to draw again, none when the frame is the last one.
  std::vector<PixelBox> damage();
  // Draws on the screen where it keeps its pixels, else on the kept copy
  // (made, or made again at the drawable's size); false, logged, when that
  // copy cannot be made.
  bool startDrawing();
  // The framebuffer frames are drawn on.
  unsigned frameBuffer() const;
  // A pass over one rectangle of the screen, cleared first where no opaque
  // quad paints it over; only the first draws the targets. A plain pass
  // clears and draws every quad and clip (the recording may not be over:
  // what hides them is not known yet).
  void startPass(const PixelBox& pass, bool first, bool plain);
  // A clip on the screen whose mask surely marks all of this pass: it is
  // left out, its content drawn as its parent's.
  bool passesEverywhere(const Op& clip) const;
  // Plays ops [from, to) into the rectangle of this pass.
  void play(size_t from, size_t to);
  void playQuad(const Op& op);
  void bindSurface(const Surface& surface);
  void showOnScreen();
  StencilClips& clips() { return surfaces_.back().clips; }

  GlContext& context_;
  std::unique_ptr<ShaderLibrary> shaders_;
  std::unique_ptr<QuadBatcher> batcher_;
  std::shared_ptr<Texture> white_;  // the texture of solid quads
  DesignMapping mapping_;

  // The frame being recorded.
  bool recording_ = false;
  Color4B clear_{};
  std::vector<Op> ops_;
  std::vector<Open> open_;
  uint64_t clipsBegun_ = 0;          // ordinal of the next clip on the screen
  std::vector<DrawnQuad> drawn_;     // its quads on the screen
  std::vector<DrawnQuad> shown_;     // those of them not hidden
  std::vector<std::pair<const Texture*, uint64_t>> targetVersions_;  // of targets drawn, in order
  Surface screen_;                   // as the frame maps it
  bool targetDrawnTwice_ = false;    // a GL target drawn into twice: one pass only
  size_t played_ = 0;                // ops drawn already (after a flush)
  bool drawing_ = false;             // on the screen or the kept copy

  // The last frame, and the copy of it kept where the screen keeps nothing.
  std::vector<DrawnQuad> lastDrawn_, lastShown_;
  PixelSize frameSize_;  // of the frame drawn last; none before the first
  Color4B lastClear_{};
  bool wholeNext_ = true;
  bool drew_ = false;
  std::unique_ptr<RenderTarget> kept_;
  unsigned screenFramebuffer_ = 0;
  FrameStats stats_;
  std::vector<PixelBox> damaged_;
  ScreenHistory screenHistory_;  // for a window's back buffers

  // While drawing: the screen's rectangle of this pass, and whether render
  // targets are drawn in it (the first pass draws them for all).
  PixelBox pass_;
  PixelBox passOnScreen_;          // its part in the design area's screen
  bool plainPass_ = true;
  std::vector<bool> hidden_;       // of drawn_, in this pass
  bool drawsTargets_ = true;
  int skippedTargets_ = 0;  // depth of targets being passed over
  std::vector<Surface> surfaces_;  // the screen, then the targets being drawn into
};

}  // namespace eng::render
