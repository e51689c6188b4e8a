#pragma once
// Nested clipping through the stencil buffer: each level owns one of the 8
// stencil bits. A level first draws its mask (colour writes off, marking its
// bit), then its content, which shows where every enclosing level allows:
// inside the mask, or outside it when inverted.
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
  // drawn as their parent's): false for those.
  bool beginMask(const ClipOptions& options);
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
  };
  int usedBits() const;
  std::vector<Level> levels_;
};

}  // namespace eng::render
