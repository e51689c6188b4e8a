#pragma once
// Nested clipping through the stencil buffer: each open level owns one of the
// 8 stencil bits. A level first draws its mask (colour writes off, marking its
// bit), then its content, which shows where every enclosing level allows:
// inside the mask, or outside it when inverted.
//
// A surface starts with its stencil cleared, and each clip takes a bit no
// mask has marked since: the first eight clips of a frame clear nothing (a
// clear of some bits costs Mesa's software GL a pass over the whole screen);
// only past them is a bit cleared for reuse.
#include <cstdint>
#include <vector>

namespace eng::render {

struct ClipOptions {
  bool inverted = false;
  // Mask fragments whose alpha is at or below the threshold do not count;
  // 1 or more draws the mask's whole geometry without an alpha test.
  float alphaThreshold = 1;
};

class StencilClips {
 public:
  static constexpr int kMaxDepth = 8;

  // Levels past kMaxDepth are ignored (their mask is dropped and their content
  // drawn as their parent's): false for those. So is a level left out, whose
  // mask is known to let its content through wherever it can draw.
  bool beginMask(const ClipOptions& options, bool leftOut = false);
  void beginContent();
  void end();
  // Sets the GL stencil state of the innermost level (or none): after another
  // surface was drawn into.
  void apply() const;

  bool empty() const { return levels_.empty(); }
  bool drawingMask() const { return !levels_.empty() && !levels_.back().content; }
  // A mask that counts for nothing: quads drawn now should be dropped.
  bool droppingMask() const { return drawingMask() && levels_.back().ignored; }
  float maskThreshold() const {
    return levels_.empty() ? 1 : levels_.back().options.alphaThreshold;
  }

 private:
  struct Level {
    ClipOptions options;
    bool content = false;
    bool ignored = false;
    uint8_t bit = 0;  // none for an ignored level
  };
  uint8_t openBits() const;
  std::vector<Level> levels_;
  uint8_t marked_ = 0;  // bits masks have marked since the surface was cleared
};

}  // namespace eng::render
