/*
 * Marks each block that holds a non-zero texel, then sums the marks into filled_, from which
 * blank() gets the count inside a rectangle of whole blocks. The table is built once, so later
 * changes to the pixels do not reach it.
 */
#include "engine/render/blank_areas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::render {

BlankAreas::BlankAreas(const uint8_t* rgba, int width, int height)
    : width_(width),
      height_(height),
      columns_((width + kBlock - 1) / kBlock),
      rows_((height + kBlock - 1) / kBlock),
      filled_(static_cast<size_t>(rows_ + 1) * (columns_ + 1), 0) {
  std::vector<uint8_t> block(static_cast<size_t>(columns_ * rows_), 0);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(rgba + static_cast<size_t>(y) * width * 4);
    for (int x = 0; x < width; ++x) {
      uint32_t texel;
      // Copied, not dereferenced: rgba need not be aligned for 32-bit reads.
      std::memcpy(&texel, row + x, sizeof texel);
      if (texel != 0) block[static_cast<size_t>(y / kBlock * columns_ + x / kBlock)] = 1;
    }
  }
  // Row 0 and column 0 stay zero, so sums at the edge need no special case.
  const int stride = columns_ + 1;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c)
      filled_[static_cast<size_t>((r + 1) * stride + c + 1)] =
          block[static_cast<size_t>(r * columns_ + c)] + filled_[static_cast<size_t>(r * stride + c + 1)] +
          filled_[static_cast<size_t>((r + 1) * stride + c)] - filled_[static_cast<size_t>(r * stride + c)];
}

bool BlankAreas::blank(float u0, float v0, float u1, float v1) const {
  // Default-constructed, there is no table to read.
  if (filled_.empty()) return false;
  // One texel more on each side: bilinear filtering reaches that far.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(u0, u1) * width_)) - 1);
  const int x1 = std::min(width_, static_cast<int>(std::ceil(std::max(u0, u1) * width_)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(v0, v1) * height_)) - 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(std::max(v0, v1) * height_)) + 1);
  if (x0 >= x1 || y0 >= y1) return false;
  // End is exclusive, rounded up: in a 16-wide picture u 0.5 to 0.75 gives texels 7 to 13, so
  // blocks 1 to 3.
  const int c0 = x0 / kBlock, c1 = (x1 + kBlock - 1) / kBlock;
  const int r0 = y0 / kBlock, r1 = (y1 + kBlock - 1) / kBlock;
  const int stride = columns_ + 1;
  auto at = [&](int r, int c) { return filled_[static_cast<size_t>(r * stride + c)]; };
  // Unsigned: a partial result may wrap below zero, the total still comes out right.
  return at(r1, c1) - at(r0, c1) - at(r1, c0) + at(r0, c0) == 0;
}

}  // namespace eng::render
