#include "engine/render/opaque_texels.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

OpaqueTexels::OpaqueTexels(const uint8_t* rgba, int width, int height)
    : width_(width), height_(height), words_((width + 63) / 64), all_(true) {
  bits_.assign(static_cast<size_t>(words_) * height, 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * width * 4;
    uint64_t* bits = &bits_[static_cast<size_t>(y) * words_];
    for (int x = 0; x < width; ++x) {
      if (row[x * 4 + 3] == 255)
        bits[x / 64] |= uint64_t{1} << (x % 64);
      else
        all_ = false;
    }
  }
}

bool OpaqueTexels::opaque(float u0, float v0, float u1, float v1) const {
  if (width_ <= 0 || height_ <= 0) return false;
  if (all_) return true;
  // The texels whose area meets the span, clamped as the sampler clamps.
  auto span = [](float a, float b, int size, int& first, int& last) {
    const float lo = std::min(a, b) * float(size), hi = std::max(a, b) * float(size);
    first = std::clamp(static_cast<int>(std::floor(lo)), 0, size - 1);
    last = std::clamp(static_cast<int>(std::ceil(hi)) - 1, first, size - 1);
  };
  int x0, x1, y0, y1;
  span(u0, u1, width_, x0, x1);
  span(v0, v1, height_, y0, y1);
  for (int y = y0; y <= y1; ++y) {
    const uint64_t* bits = &bits_[static_cast<size_t>(y) * words_];
    for (int w = x0 / 64; w <= x1 / 64; ++w) {
      // The columns of [x0, x1] in this word.
      const int from = std::max(x0, w * 64) - w * 64, to = std::min(x1, w * 64 + 63) - w * 64;
      const uint64_t want = (to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1) & ~((uint64_t{1} << from) - 1);
      if ((bits[w] & want) != want) return false;
    }
  }
  return true;
}

}  // namespace eng::render
