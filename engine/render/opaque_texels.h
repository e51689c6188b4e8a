#pragma once
// Which texels of a picture are wholly opaque (alpha 255), so that an opaque
// quad showing only such texels is known to hide what it is drawn over, and
// that need not be drawn. One bit a texel, set at each upload: a 2048 × 2048
// atlas takes half a megabyte beside its 16.
#include <cstdint>
#include <vector>

namespace eng::render {

class OpaqueTexels {
 public:
  OpaqueTexels() = default;
  // RGBA8, width × height, top row first.
  OpaqueTexels(const uint8_t* rgba, int width, int height);

  // True when every texel whose area meets this rectangle of texture
  // coordinates (0 to 1, rows top down; past the edges, the edge's texels,
  // as a clamped texture reads them) has an alpha of 255. Not its bilinear
  // neighbours: whoever places the quad keeps its samples half a texel inside.
  bool opaque(float u0, float v0, float u1, float v1) const;

 private:
  int width_ = 0, height_ = 0;
  int words_ = 0;  // a row's
  bool all_ = false;
  std::vector<uint64_t> bits_;  // row by row, a set bit an opaque texel
};

}  // namespace eng::render
