#pragma once
// What differs between two frames, in the screen's pixels. Each quad drawn
// on the screen is kept as everything that decides its pixels (its corners,
// its texture's serial and version, blend, and the clips it is drawn in);
// two frames draw the same pixel alike when the quads touching it are the
// same ones in the same order. So the quads of either frame that the other
// does not draw in the same order (beyond the longest run of quads the two
// share in order) mark where the pixels can differ, and only there need the
// new frame be drawn again.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/render/types.h"

namespace eng::render {

// Pixels [x0, x1) × [y0, y1) of a surface, counted from its bottom-left as GL counts.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
  bool meets(const PixelBox& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
  PixelBox unitedWith(const PixelBox& b) const;
  PixelBox intersection(const PixelBox& b) const;
  bool operator==(const PixelBox&) const = default;
};

// The pixels whose centres a quad with these corners can cover, given where
// design point (0, 0) lands and the pixels per point; with half a pixel to
// spare for the rasteriser's rounding.
PixelBox pixelBoxOf(const Quad& quad, float originX, float originY, float scaleX, float scaleY);

// Folds bytes into a running hash (FNV-1a).
uint64_t hashBytes(uint64_t hash, const void* bytes, size_t size);
inline constexpr uint64_t kHashStart = 14695981039346656037ull;

// A quad drawn on the screen, as the next frame compares it.
struct DrawnQuad {
  Quad quad;
  uint64_t texture = 0;  // serial
  uint64_t version = 0;
  BlendFunc blend;
  uint64_t clips = 0;  // the clip levels it is drawn in, summed up
  PixelBox box;
  // The pixels it paints over whole, hiding what was below (occlusion.h).
  PixelBox cover;
  bool mask = false;  // drawn into a clip's mask: marks the stencil, not the colour
  uint64_t hash = 0;  // of all but the boxes and the mask: set by seal()

  void seal();
  bool sameAs(const DrawnQuad& other) const;
};

// The boxes of the quads of either frame beyond those the two share in
// order: where their pixels can differ. Past a size the frames are not
// compared quad by quad and every box of the unshared middle counts.
std::vector<PixelBox> changedBoxes(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after);

// At most `count` rectangles covering all the boxes, merged where the merge
// costs the fewest pixels that were not in any box.
std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, size_t count);

// The rectangles each frame drew on a window's back buffers, by the swaps
// before it: a back buffer last shown some swaps ago lacks those of the
// frames drawn since.
class ScreenHistory {
 public:
  // Back buffers older than this are drawn whole.
  static constexpr int kMostAge = 4;
  // A frame drew these rectangles with `swaps` swaps behind it.
  void add(const std::vector<PixelBox>& drawn, uint64_t swaps);
  // What a back buffer last shown `age` swaps ago lacks, `swaps` swaps in;
  // nothing when that is not known (an age of 0, or past kMostAge).
  std::optional<std::vector<PixelBox>> lacking(int age, uint64_t swaps) const;

 private:
  struct Frame {
    std::vector<PixelBox> drawn;
    uint64_t swaps = 0;
  };
  std::deque<Frame> frames_;
};

}  // namespace eng::render
