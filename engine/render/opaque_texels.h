#pragma once
// Which texels of a picture are wholly opaque (alpha 255), so that an opaque
// quad showing only such texels is known to hide what it is drawn over, and
// that need not be drawn. One bit a texel, set at each upload: a 2048 × 2048
// atlas takes half a megabyte beside its 16.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/types.h"

namespace eng::render {

class OpaqueTexels {
 public:
  OpaqueTexels() = default;
  // RGBA8, width × height, top row first.
  OpaqueTexels(const uint8_t* rgba, int width, int height);

  // The largest part of this rectangle of texture coordinates (0 to 1, rows
  // top down; past the edges, the edge's texels, as a clamped texture reads
  // them), as whole rows of its texels or as whole columns, whose texels all
  // have an alpha of 255 (a header bar over its fringe, a panel beside its
  // shadow); none when no row and no column of it is. The rectangle itself
  // when every texel whose area meets it is opaque. Not their bilinear
  // neighbours: whoever places the quad keeps its samples half a texel
  // inside. Answers are kept: the same frames of a picture are asked about
  // every frame, and a background is hundreds of rows.
  std::optional<RectF> opaquePart(float u0, float v0, float u1, float v1) const;

 private:
  struct Corners {
    float u0, v0, u1, v1;
    bool operator==(const Corners&) const = default;
  };
  struct CornersHash {
    size_t operator()(const Corners& c) const;
  };
  // Past this many rectangles asked, the answers kept start over.
  static constexpr size_t kMostKept = 1024;
  std::optional<RectF> findOpaquePart(float u0, float v0, float u1, float v1) const;
  struct Span {
    int x0, y0, x1, y1;  // the texels, inclusive
  };
  Span texelsMeeting(float u0, float v0, float u1, float v1) const;
  // Of a row, columns [x0, x1] in its word w, as a mask.
  static uint64_t columnsIn(int w, int x0, int x1);
  bool rowOpaque(int y, int x0, int x1) const;

  int width_ = 0, height_ = 0;
  int words_ = 0;  // a row's
  bool all_ = false;
  std::vector<uint64_t> bits_;  // row by row, a set bit an opaque texel
  mutable std::unordered_map<Corners, std::optional<RectF>, CornersHash> parts_;
};

}  // namespace eng::render
