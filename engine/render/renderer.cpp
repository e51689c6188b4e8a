/*
 * Records a frame as a list of ops and draws it when the frame ends, replaying the list once for
 * each rectangle that changed. While recording, quads bound for the screen also go into drawn_
 * with a pixel box, a hash and the pixels they surely cover, whereas quads inside a render target
 * are folded into one hash that becomes the version of its texture. endFrame() compares the quads
 * left showing with the last frame's, and startPass() and play() then draw the rectangles that
 * differ. flush() cuts this short by drawing what is recorded so far as one whole pass, which
 * endFrame() then continues. The ops outlive endFrame() until the next beginFrame(), so that
 * drawLastFrameWhole() can replay them.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/gl.h"
#include "engine/render/occlusion.h"
#include "engine/render/screenshot.h"
#include "engine/services/log.h"

namespace eng::render {
namespace {

// Damage is drawn in at most this many passes, one a rectangle.
constexpr size_t kMostPasses = 4;
// Past this share of the screen, one pass over all of it costs less than the
// rectangles' passes, each of which visits every quad.
constexpr double kWholeShare = 0.6;

// Clears what the scissor, if on, lets through.
void clearSurface(Color4B c) {
  // glClear obeys the write masks, so both are opened first; a mask left closed by clip drawing
  // would keep old colour or stencil bits.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xff);
  glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Returns void, so a void method can report and leave in one statement.
void misuse(const char* what) { log(LogLevel::Warn, "render", "%s, ignored", what); }

// An op that carries nothing but its kind.
template <class Op, class Kind>
Op marker(Kind kind) {
  Op op;
  op.kind = kind;
  return op;
}

// Takes the bytes as they lie in memory, so it suits plain numbers and structs, not types that own
// heap memory. The result goes back in as hash to chain several values.
template <class T>
uint64_t mix(uint64_t hash, const T& value) {
  return hashBytes(hash, &value, sizeof value);
}

}  // namespace

// A shader failure leaves its reason in error before any renderer exists. The constructor is
// private, hence new and not make_unique.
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
  // Quads cover one another in the order they are drawn, not by depth. Targets are drawn upside
  // down, which reverses the winding of their quads, so culling would drop quads by surface.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

Renderer::~Renderer() = default;

// ---- Recording -------------------------------------------------------------

void Renderer::beginFrame(Color4B clearColor) {
  if (recording_) {
    misuse("frame begun before the last one ended");
    ops_.clear();
  }
  mapping_.drawable = context_.drawableSize();
  GLint screen = 0;
  // Whatever framebuffer is bound at this moment counts as the screen, and it need not be 0. It is
  // bound again once the frame is done.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  screenFramebuffer_ = static_cast<unsigned>(screen);
  recording_ = true;
  clear_ = clearColor;
  ops_.clear();  // the last frame's, kept for drawLastFrameWhole()
  open_.clear();
  drawn_.clear();
  targetVersions_.clear();
  clipsBegun_ = 0;
  targetDrawnTwice_ = false;
  played_ = 0;
  drawing_ = false;
  screen_ = {};
  // The screen, counted from the drawable's bottom edge as GL counts.
  RectF viewport = mapping_.screen();
  // In a drawable 1000 pixels high, a screen 700 high that starts 100 below the top edge starts
  // 1000 - 100 - 700 = 200 above the bottom one.
  viewport.y = float(mapping_.drawable.height) - viewport.y - viewport.height;
  screen_.viewport = viewport;
  screen_.projection = mapping_.projection();
  screen_.pixels = {int(viewport.x), int(viewport.y), int(viewport.x + viewport.width),
                    int(viewport.y + viewport.height)};
  // A design coordinate p lands at origin + p * scale: with the viewport starting at 240 and 2
  // pixels a point, x = 10 lands at pixel 260.
  screen_.originX = viewport.x;
  screen_.originY = viewport.y;
  screen_.scaleX = viewport.width / mapping_.designWidth;
  screen_.scaleY = viewport.height / mapping_.designHeight;
}

// Null means that recording goes straight to the screen. The pointer is into open_, so it is good
// only until something is pushed or popped there.
Renderer::Open* Renderer::innermostTarget() {
  for (auto open = open_.rbegin(); open != open_.rend(); ++open)
    if (open->target) return &*open;
  return nullptr;
}

// Walks outwards from the innermost clip and stops at the first target, since clips outside a
// target do not cut what is drawn into it. The ordinal tells apart two clips with equal options,
// and content tells a clip's mask quads from its clipped ones. With no clip open the result is
// kHashStart.
uint64_t Renderer::openClips() const {
  uint64_t hash = kHashStart;
  for (auto open = open_.rbegin(); open != open_.rend() && !open->target; ++open) {
    hash = mix(hash, open->ordinal);
    hash = mix(hash, ops_[open->op].clip);
    hash = mix(hash, open->content);
  }
  return hash;
}

// A target's texture takes its new version only when play() draws it, so versions recorded this
// frame are looked up first, the latest first in case a target was drawn twice. A quad showing a
// changed target thus differs from last frame's even where its corners are the same.
uint64_t Renderer::versionOf(const Texture& texture) const {
  for (auto drawn = targetVersions_.rbegin(); drawn != targetVersions_.rend(); ++drawn)
    if (drawn->first == &texture) return drawn->second;
  return texture.version();
}

// Looks at the innermost open entry alone: inside a target, or once a clip's content has begun,
// quads no longer mark that mask. A threshold of 1 or more means no alpha test, as in playQuad().
bool Renderer::markingMaskByArea() const {
  if (open_.empty() || open_.back().target || open_.back().content) return false;
  return ops_[open_.back().op].clip.alphaThreshold >= 1;
}

void Renderer::noteCover(DrawnQuad& drawn, const Quad& quad, const Texture& texture,
                         const std::optional<RectF>& opaqueTexels) {
  const Surface& s = screen_;
  // Only clips are open around a quad on the screen.
  drawn.mask = std::any_of(open_.begin(), open_.end(), [](const Open& open) { return !open.content; });
  if (drawn.mask) {
    Op& clip = ops_[open_.back().op];
    // An inverted mask takes pixels away, an alpha-tested one marks by texel, and a quad in the
    // content of a clip nested in a mask is itself cut. None of these gives pixels marked for
    // sure, so marked stays as it was.
    if (open_.back().content || clip.clip.inverted || clip.clip.alphaThreshold < 1) return;
    // Marked by area: wherever a mask quad lands. The largest one is kept.
    const PixelBox marks = innerPixels(quad, s.originX, s.originY, s.scaleX, s.scaleY);
    // Several boxes seldom join into one, so a single box stands for the mask. Too small a box
    // costs only some drawing that could have been spared.
    if (marks.area() > clip.marked.area()) clip.marked = marks;
    return;
  }
  if (!opaqueTexels || !mayHide(quad, drawn.blend)) return;
  PixelBox cover = innerPixels(partShowing(quad, *opaqueTexels), s.originX, s.originY, s.scaleX, s.scaleY,
                               texture.width(), texture.height());
  // Shown only where every clip around it lets it through.
  for (const Open& open : open_) cover = cover.intersection(ops_[open.op].marked);
  // A clip with no surely marked pixels has an empty box, which empties the cover, so its content
  // hides nothing. A cover of columns 0 to 100 in a clip marked from 20 to 60 shrinks to 20 to 60.
  if (!cover.empty()) drawn.cover = cover;
}

void Renderer::recordQuad(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend,
                          const std::optional<RectF>& opaqueTexels) {
  if (!recording_) return misuse("quad drawn outside a frame");
  Op op;
  op.quad = quad;
  op.texture = texture;
  op.blend = blend;
  DrawnQuad drawn;
  drawn.quad = quad;
  drawn.texture = texture->serial();
  drawn.version = versionOf(*texture);
  drawn.blend = blend;
  drawn.clips = openClips();
  // Comes after the texture, version, blend and clips are filled in and before hash is read below.
  drawn.seal();
  // Inside a target a quad counts only through the target's running hash. Its op keeps drawn = -1,
  // which tells play() to draw it without looking for a box.
  if (Open* target = innermostTarget()) {
    target->drawing = mix(target->drawing, drawn.hash);
  } else {
    drawn.box = pixelBoxOf(quad, screen_.originX, screen_.originY, screen_.scaleX, screen_.scaleY);
    noteCover(drawn, quad, *texture, opaqueTexels);
    op.drawn = int(drawn_.size());
    drawn_.push_back(drawn);
  }
  ops_.push_back(std::move(op));
}

void Renderer::drawQuad(const Quad& quad, const std::shared_ptr<Texture>& texture, BlendFunc blend,
                        const std::optional<RectF>& opaqueTexels) {
  // Checked here because recordQuad() reads the texture's serial and version straight away.
  if (!texture) return misuse("textured quad without a texture");
  recordQuad(quad, texture, blend, opaqueTexels);
}

// A white texel times the colour is the colour: solid quads share the
// textured quads' program, and their draws.
void Renderer::drawSolidQuad(const Quad& quad, BlendFunc blend) { recordQuad(quad, white_, blend, uvBounds(quad)); }

void Renderer::beginClip(const ClipOptions& options) {
  if (!recording_) return misuse("clip begun outside a frame");
  Op op;
  op.kind = Op::Kind::BeginClip;
  op.clip = options;
  // The size before the push is the index of this clip's own op. An index stays right while ops_
  // grows, where a pointer would not.
  open_.push_back({ops_.size(), false, false, clipsBegun_++});
  ops_.push_back(std::move(op));
}

// Accepted once a clip, and only while that clip is the innermost thing open, so a target begun in
// its mask must end first.
void Renderer::beginClipContent() {
  if (!recording_ || open_.empty() || open_.back().target || open_.back().content)
    return misuse("clip content without a clip mask");
  open_.back().content = true;
  ops_.push_back(marker<Op>(Op::Kind::ClipContent));
}

// A clip may end before its content has begun, which endFrame() relies on to close what was left
// open. A clip outside the current target cannot be ended from within it.
void Renderer::endClip() {
  if (!recording_ || open_.empty() || open_.back().target) return misuse("clip ended without a clip");
  open_.pop_back();
  ops_.push_back(marker<Op>(Op::Kind::EndClip));
}

void Renderer::beginTarget(RenderTarget& target, Color4B clearColor, const RectF& area) {
  if (!recording_) return misuse("render target begun outside a frame");
  // Targets are drawn in the first pass alone, so in later passes a target drawn twice would show
  // its second picture even to quads recorded between the two. The flag makes damage() settle for
  // one pass.
  for (const Op& op : ops_)
    if (op.kind == Op::Kind::BeginTarget && op.target == &target) targetDrawnTwice_ = true;
  Op op;
  op.kind = Op::Kind::BeginTarget;
  // A bare pointer, not owned: the target must live until this op has been played.
  op.target = &target;
  op.clear = clearColor;
  op.area = area;
  Open open{ops_.size(), true};
  // Starting the hash with the clear colour, the area and the texture's serial gives a target a
  // new version when only one of these changes, even if no quad is drawn into it.
  open.drawing = mix(mix(mix(open.drawing, clearColor), area), target.texture()->serial());
  open_.push_back(open);
  ops_.push_back(std::move(op));
}

// Clips closed along with the target get no EndClip op, since play() drops the target's surface
// and its clip state together.
void Renderer::endTarget() {
  if (!recording_ || !innermostTarget()) return misuse("render target ended without one begun");
  // Clips left open in it end with it.
  while (!open_.back().target) open_.pop_back();
  const Open target = open_.back();
  open_.pop_back();
  Op& begin = ops_[target.op];
  // Stored in the begin op because the hash is complete only now, while play() needs it when it
  // starts the target.
  begin.drawing = Texture::drawnVersion(target.drawing);
  targetVersions_.emplace_back(begin.target->texture().get(), begin.drawing);
  // A nested target counts as part of what the outer one holds, whether or not the outer one shows
  // its texture.
  if (Open* outer = innermostTarget()) outer->drawing = mix(outer->drawing, begin.drawing);
  ops_.push_back(marker<Op>(Op::Kind::EndTarget));
}

// ---- Drawing ---------------------------------------------------------------

std::vector<PixelBox> Renderer::damage() {
  const PixelSize size = mapping_.drawable;
  const PixelBox all{0, 0, size.width, size.height};
  // The clear colour also shows in the bars beside the design area, which belong to no quad's box,
  // so a change of it cannot be found by comparing quads.
  const bool whole = wholeNext_ || !(frameSize_ == size) || !(clear_ == lastClear_);
  if (whole) return {all};
  std::vector<PixelBox> boxes = changedBoxes(lastShown_, shown_);
  // Quads are clipped to the viewport and cannot touch the bars, so damage outside it needs no
  // drawing.
  for (PixelBox& box : boxes) box = box.intersection(screen_.pixels);
  boxes = mergeBoxes(std::move(boxes), targetDrawnTwice_ ? 1 : kMostPasses);
  int64_t area = 0;
  for (const PixelBox& box : boxes) area += box.area();
  // On a screen of 1,000,000 pixels, boxes adding up to 700,000 exceed the 600,000 allowed and
  // become one pass over the whole drawable; 500,000 stay as they are.
  if (double(area) > kWholeShare * double(screen_.pixels.area())) return {all};
  return boxes;
}

// Reads passOnScreen_, so startPass() must have set it. startPass() and play() both ask here, so
// the choice to leave out a mask and the choice to clear less always agree.
bool Renderer::passesEverywhere(const Op& clip) const {
  return !clip.clip.inverted && clip.clip.alphaThreshold >= 1 && coveredBy(passOnScreen_, {clip.marked});
}

void Renderer::startPass(const PixelBox& pass, bool first, bool plain) {
  pass_ = pass;
  passOnScreen_ = pass.intersection(screen_.pixels);
  plainPass_ = plain;
  drawsTargets_ = first;
  skippedTargets_ = 0;
  hidden_.clear();
  // The clear shows only where no opaque quad paints the pass over, unless a
  // clip reads the stencil in it.
  std::vector<PixelBox> toClear{pass};
  if (!plain) {
    // Worked out anew for each pass: a quad that shows elsewhere on the screen may be wholly
    // covered within this rectangle.
    hidden_ = hiddenIn(drawn_, passOnScreen_);
    std::vector<PixelBox> covers;
    for (const DrawnQuad& q : drawn_)
      if (q.cover.meets(pass)) covers.push_back(q.cover.intersection(pass));
    int depth = 0;  // of targets
    bool stencilRead = false;
    for (const Op& op : ops_) {
      // Clips inside a target use that target's own stencil, so only those at depth 0 matter for
      // the screen's.
      depth += op.kind == Op::Kind::BeginTarget ? 1 : op.kind == Op::Kind::EndTarget ? -1 : 0;
      stencilRead = stencilRead || (depth == 0 && op.kind == Op::Kind::BeginClip && !passesEverywhere(op));
    }
    // The clear also zeroes the stencil, which a mask needs over the whole pass, even under opaque
    // quads. With no mask left to read, a pass 100 × 100 whose lower 80 rows are covered clears
    // only a strip 100 × 20.
    if (!stencilRead) toClear = uncovered(pass, covers);
  }
  Surface screen = screen_;
  screen.framebuffer = frameBuffer();
  screen.scissored = !(pass == PixelBox{0, 0, mapping_.drawable.width, mapping_.drawable.height});
  // The stack starts over with the screen alone, and no clip begun in the pass before carries
  // over.
  surfaces_.clear();
  surfaces_.push_back(screen);
  bindSurface(surfaces_.back());
  for (const PixelBox& piece : toClear) {
    if (!(piece == pass)) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(piece.x0, piece.y0, piece.x1 - piece.x0, piece.y1 - piece.y0);
    }
    clearSurface(clear_);
    stats_.pixels += piece.area();
  }
  if (!(toClear.size() == 1 && toClear[0] == pass)) bindSurface(surfaces_.back());  // the pass's scissor again
}

// Once a kept copy exists, readFrame() reads from it too, so it does not depend on what the screen
// holds after a swap.
unsigned Renderer::frameBuffer() const { return kept_ ? kept_->framebuffer() : screenFramebuffer_; }

bool Renderer::startDrawing() {
  const PixelSize size = mapping_.drawable;
  // A copy of another size is replaced, not stretched. The new one holds no picture yet, but a
  // changed size also makes damage() ask for a whole frame.
  if (!context_.keepsScreen() && (!kept_ || kept_->width() != size.width || kept_->height() != size.height)) {
    std::string error;
    kept_ = RenderTarget::create(size.width, size.height, error);
    if (!kept_) {
      log(LogLevel::Error, "render", "the kept frame, %d x %d: %s", size.width, size.height, error.c_str());
      return false;
    }
  }
  drawing_ = true;
  stats_ = {};
  batcher_->resetStats();
  batcher_->bindGlState();
  return true;
}

void Renderer::flush() {
  if (!recording_) return;
  if (!drawing_) {
    if (!startDrawing()) return;
    damaged_ = {{0, 0, mapping_.drawable.width, mapping_.drawable.height}};
    // Plain, because quads still to come may hide or change what is recorded so far, so nothing
    // can be left out yet.
    startPass(damaged_.front(), true, true);
  } else {
    // Other GL work may have come between two flushes, so the surface being drawn, perhaps a
    // target in mid-recording, is bound again.
    bindSurface(surfaces_.back());
  }
  // Goes on where the last flush stopped: after ops 0 to 9 are drawn, the next one starts at op
  // 10.
  play(played_, ops_.size());
  played_ = ops_.size();
  batcher_->flush();
}

void Renderer::endFrame() {
  if (!recording_) return misuse("frame ended without one begun");
  if (!open_.empty()) {
    misuse("clip or render target left open");
    while (!open_.empty()) open_.back().target ? endTarget() : endClip();
  }
  // The frame as it shows: without the quads that its opaque ones hide.
  const std::vector<bool> hidden = hiddenIn(drawn_, screen_.pixels);
  shown_.clear();
  for (size_t i = 0; i < drawn_.size(); ++i)
    if (!hidden[i]) shown_.push_back(drawn_[i]);
  bool changed = false;  // the frame drawn on
  if (drawing_) {
    // Begun whole by a flush: the rest of it.
    bindSurface(surfaces_.back());
    play(played_, ops_.size());
    changed = true;
  } else {
    const std::vector<PixelBox> rects = damage();
    // Targets are drawn all the same when what they hold is not what this
    // frame drew into them: a later frame may show them.
    const bool targetsBehind = std::any_of(ops_.begin(), ops_.end(), [](const Op& op) {
      return op.kind == Op::Kind::BeginTarget && op.target->texture()->version() != op.drawing;
    });
    if ((!rects.empty() || targetsBehind) && startDrawing()) {
      damaged_ = rects;
      for (size_t i = 0; i < std::max<size_t>(rects.size(), 1); ++i) {
        // With no rectangle but targets to catch up, a single empty pass runs: its scissor of zero
        // size lets nothing onto the screen, while the targets, which are not scissored, are drawn
        // whole.
        startPass(rects.empty() ? PixelBox{} : rects[i], i == 0, false);
        play(0, ops_.size());
      }
      changed = !rects.empty();
    }
  }
  batcher_->flush();
  // The frame's own draws; the copy onto the screen counts in its pixels only.
  if (drawing_) {
    stats_.drawCalls = batcher_->stats().drawCalls;
    stats_.quads = batcher_->stats().quads;
  }
  drew_ = changed;
  // When startDrawing() fails, the size and the wish for a whole redraw are left standing for the
  // next frame.
  if (drew_) {
    frameSize_ = mapping_.drawable;
    wholeNext_ = false;
    if (kept_) showOnScreen();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  recording_ = drawing_ = false;
  // Swapped, not copied, which keeps both vectors' storage in use. The drawn indices in ops_ now
  // refer to lastDrawn_, hence the swap in drawLastFrameWhole().
  lastDrawn_.swap(drawn_);
  lastShown_.swap(shown_);
  lastClear_ = clear_;
  targetVersions_.clear();
  surfaces_.clear();
  GB_GL_CHECK("end of frame");
}

void Renderer::drawLastFrameWhole() {
  // The width is 0 until a frame has been drawn. startDrawing() comes last because it resets the
  // stats, which a refused call should leave alone.
  if (recording_ || frameSize_.width == 0 || !startDrawing()) return misuse("no last frame to draw again");
  drawn_.swap(lastDrawn_);  // the boxes play() culls by
  damaged_ = {{0, 0, mapping_.drawable.width, mapping_.drawable.height}};
  startPass(damaged_.front(), true, true);
  play(0, ops_.size());
  batcher_->flush();
  stats_.drawCalls = batcher_->stats().drawCalls;
  stats_.quads = batcher_->stats().quads;
  if (kept_) showOnScreen();
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  drawing_ = false;
  surfaces_.clear();
  // Back in its place, so that another call finds the same quads.
  drawn_.swap(lastDrawn_);
}

void Renderer::bindSurface(const Surface& surface) {
  batcher_->flush();  // drawn where it was batched for
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  const RectF& v = surface.viewport;
  glViewport(int(v.x), int(v.y), int(v.width), int(v.height));
  if (surface.scissored) {
    glEnable(GL_SCISSOR_TEST);
    // Reads pass_, which must be set before binding. GL rejects a negative size, so an inside-out
    // box becomes an empty one.
    glScissor(pass_.x0, pass_.y0, std::max(0, pass_.x1 - pass_.x0), std::max(0, pass_.y1 - pass_.y0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  batcher_->setProjection(surface.projection);
  // GL has one stencil state for all framebuffers, so each surface puts its own clip nesting back
  // when it is bound.
  surface.clips.apply();
}

void Renderer::play(size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const Op& op = ops_[i];
    if (skippedTargets_ > 0) {
      // Counts nesting so that skipping ends at the matching EndTarget: begin A gives 1, begin B
      // 2, end B 1, end A 0.
      if (op.kind == Op::Kind::BeginTarget) ++skippedTargets_;
      if (op.kind == Op::Kind::EndTarget) --skippedTargets_;
      continue;
    }
    switch (op.kind) {
      case Op::Kind::Quad: {
        const auto d = size_t(op.drawn);
        // The test for a negative index comes first, as d is no valid place then. hidden_ is empty
        // in a plain pass, so there only the box decides.
        if (op.drawn < 0 || (drawn_[d].box.meets(pass_) && !(d < hidden_.size() && hidden_[d]))) playQuad(op);
        break;
      }
      case Op::Kind::BeginClip:
        // Quads batched so far belong under the old stencil state and must be drawn before it
        // changes; the same holds for the other clip ops.
        batcher_->flush();
        // Marked boxes are known for clips on the screen only, so a mask is never left out inside
        // a target.
        clips().beginMask(op.clip, !plainPass_ && surfaces_.size() == 1 && passesEverywhere(op));
        break;
      case Op::Kind::ClipContent:
        batcher_->flush();
        clips().beginContent();
        break;
      case Op::Kind::EndClip:
        batcher_->flush();
        clips().end();
        break;
      case Op::Kind::BeginTarget: {
        if (!drawsTargets_) {
          skippedTargets_ = 1;
          break;
        }
        batcher_->flush();
        RenderTarget& t = *op.target;
        // Upside down, so that the texture's first row is the area's top edge
        // and the target reads like any picture.
        const RectF& a = op.area;
        Surface surface;
        surface.framebuffer = t.framebuffer();
        surface.viewport = {0, 0, float(t.width()), float(t.height())};
        surface.projection = orthographic(a.x, a.x + a.width, a.y + a.height, a.y);
        surface.pixels = {0, 0, t.width(), t.height()};
        // Used only for the pixel count in playQuad(). The box is not flipped as the projection
        // is, but its mirror image has the same area. An area 100 wide from x = 50 on a target 200
        // wide gives scale 2 and origin -100, so x = 50 lands at pixel 0.
        surface.scaleX = a.width > 0 ? t.width() / a.width : 0;
        surface.scaleY = a.height > 0 ? t.height() / a.height : 0;
        surface.originX = -a.x * surface.scaleX;
        surface.originY = -a.y * surface.scaleY;
        surfaces_.push_back(surface);
        bindSurface(surfaces_.back());
        clearSurface(op.clear);
        // From here on the texture answers with the version recorded for it, which versionOf() and
        // the check for targets behind read in later frames.
        t.texture()->setDrawnVersion(op.drawing);
        break;
      }
      case Op::Kind::EndTarget:
        batcher_->flush();
        // The target's clip state goes with its surface, and binding the one below brings back its
        // framebuffer, viewport, scissor and clips.
        surfaces_.pop_back();
        bindSurface(surfaces_.back());
        break;
    }
  }
}

void Renderer::playQuad(const Op& op) {
  const Surface& surface = surfaces_.back();
  const StencilClips& c = surface.clips;
  // Quads of a mask that was left out would otherwise be painted as visible ones.
  if (c.droppingMask()) return;
  const bool alphaTested = c.drawingMask() && c.maskThreshold() < 1;
  batcher_->add(op.quad, op.texture, op.blend, alphaTested ? ShaderKind::AlphaTest : ShaderKind::Textured,
                c.maskThreshold());
  PixelBox covered = pixelBoxOf(op.quad, surface.originX, surface.originY, surface.scaleX, surface.scaleY)
                         .intersection(surface.pixels);
  // A target is drawn whole, so only the screen's quads are cut to the pass. A quad over columns 0
  // to 100 and 50 rows counts 40 × 50 = 2000 pixels in a pass that starts at column 60.
  if (surfaces_.size() == 1) covered = covered.intersection(pass_);
  stats_.pixels += covered.area();
}

// The kept frame onto the screen, texel for pixel, replacing what it held:
// on a back buffer of a known age, the rectangles drawn since it was last
// shown; else the whole frame.
void Renderer::showOnScreen() {
  const int w = kept_->width(), h = kept_->height();
  std::vector<PixelBox> rects{{0, 0, w, h}};
  // No value means that the back buffer's content is unknown, and the whole frame is copied.
  // Otherwise this frame's rectangles join the ones it missed.
  if (auto lacking = screenHistory_.lacking(context_.screenAge(), context_.swaps())) {
    lacking->insert(lacking->end(), damaged_.begin(), damaged_.end());
    rects = mergeBoxes(std::move(*lacking), kMostPasses);
  }
  // Added after the question above, so that this frame is not among the ones the back buffer is
  // said to lack.
  screenHistory_.add(damaged_, context_.swaps());
  for (const PixelBox& r : rects) stats_.pixels += r.area();
  if (const GlContext::BlitFunction blit = context_.blit()) {
    constexpr GLenum kRead = 0x8CA8, kDraw = 0x8CA9;  // GL_READ_FRAMEBUFFER, GL_DRAW_FRAMEBUFFER
    glBindFramebuffer(kRead, kept_->framebuffer());
    glBindFramebuffer(kDraw, screenFramebuffer_);
    // A blit obeys the scissor of the framebuffer it writes to, and the last pass may have left
    // one on.
    glDisable(GL_SCISSOR_TEST);
    for (const PixelBox& r : rects) blit(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    return;
  }
  // GL ES 2.0: a quad the size of the screen, not blended, in each rectangle.
  Surface screen;
  screen.framebuffer = screenFramebuffer_;
  screen.viewport = {0, 0, float(w), float(h)};
  screen.projection = orthographic(0, float(w), 0, float(h));
  screen.scissored = true;
  surfaces_.assign(1, screen);
  glDisable(GL_BLEND);
  for (const PixelBox& r : rects) {
    // bindSurface() flushes the quad of the rectangle before, still under its own scissor, and
    // only then moves the scissor to this one.
    pass_ = r;
    bindSurface(surfaces_.back());
    // The kept frame's first row is its bottom one, as GL draws it.
    batcher_->add(makeQuad({0, 0, float(w), float(h)}, {0, 1, 1, -1}, {255, 255, 255, 255}), kept_->texture(),
                  {BlendFactor::One, BlendFactor::Zero}, ShaderKind::Textured, 1);
  }
  batcher_->flush();
  glEnable(GL_BLEND);
}

Image Renderer::readFrame() const {
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer());
  Image frame = readPixels(0, 0, mapping_.drawable.width, mapping_.drawable.height);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  return frame;
}

bool Renderer::saveScreenshot(const std::string& path, std::string& error) const {
  return writePng(path, readFrame(), error);
}

}  // namespace eng::render
