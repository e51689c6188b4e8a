/*
 * Keeps one bit per texel, set where alpha is 255, and finds a part of a texture rectangle that is
 * opaque throughout. A query is clamped to whole texels, then the longest band of opaque rows is
 * weighed against the longest band of opaque columns and the larger one is returned. The answer is
 * a single rectangle, so opaque texels outside that band are left out.
 */
#include "engine/render/opaque_texels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::render {

OpaqueTexels::OpaqueTexels(const uint8_t* rgba, int width, int height)
    : width_(width), height_(height), words_((width + 63) / 64), all_(true) {
  // Each row starts on a new word: a width of 70 takes two words a row, and texel 65 is bit 1 of
  // the second.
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

OpaqueTexels::Span OpaqueTexels::texelsMeeting(float u0, float v0, float u1, float v1) const {
  // The texels whose area meets the span, clamped as the sampler clamps.
  auto span = [](float a, float b, int size, int& first, int& last) {
    // Over 10 texels, 0.25 to 0.5 gives 2.5 to 5, so texels 2 to 4: an end lying exactly on a
    // texel's border does not take in the next texel.
    const float lo = std::min(a, b) * float(size), hi = std::max(a, b) * float(size);
    first = std::clamp(static_cast<int>(std::floor(lo)), 0, size - 1);
    last = std::clamp(static_cast<int>(std::ceil(hi)) - 1, first, size - 1);
  };
  Span s{};
  span(u0, u1, width_, s.x0, s.x1);
  span(v0, v1, height_, s.y0, s.y1);
  return s;
}

uint64_t OpaqueTexels::columnsIn(int w, int x0, int x1) {
  const int from = std::max(x0, w * 64) - w * 64, to = std::min(x1, w * 64 + 63) - w * 64;
  // A shift by 64 is undefined, hence the separate case for bit 63. For columns 70 to 130, word 1
  // gives bits 6 to 63.
  return (to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1) & ~((uint64_t{1} << from) - 1);
}

bool OpaqueTexels::rowOpaque(int y, int x0, int x1) const {
  const uint64_t* bits = &bits_[static_cast<size_t>(y) * words_];
  for (int w = x0 / 64; w <= x1 / 64; ++w) {
    const uint64_t want = columnsIn(w, x0, x1);
    if ((bits[w] & want) != want) return false;
  }
  return true;
}

size_t OpaqueTexels::CornersHash::operator()(const Corners& c) const {
  uint32_t bits[4];
  std::memcpy(bits, &c, sizeof bits);
  size_t hash = 0;
  for (uint32_t b : bits) hash = hash * 1000003u ^ b;
  return hash;
}

std::optional<RectF> OpaqueTexels::opaquePart(float u0, float v0, float u1, float v1) const {
  const Corners corners{u0, v0, u1, v1};
  if (const auto kept = parts_.find(corners); kept != parts_.end()) return kept->second;
  // The cache is emptied whole when full, which bounds its memory for quads whose coordinates keep
  // changing. This const method writes to it, so one object must not be queried from two threads
  // at once.
  if (parts_.size() >= kMostKept) parts_.clear();
  return parts_[corners] = findOpaquePart(u0, v0, u1, v1);
}

std::optional<RectF> OpaqueTexels::findOpaquePart(float u0, float v0, float u1, float v1) const {
  const float ul = std::min(u0, u1), uh = std::max(u0, u1), vl = std::min(v0, v1), vh = std::max(v0, v1);
  if (width_ <= 0 || height_ <= 0) return std::nullopt;
  if (all_) return RectF{ul, vl, uh - ul, vh - vl};
  const Span s = texelsMeeting(u0, v0, u1, v1);
  // The longest run of opaque rows; and of columns opaque in every row.
  int rowsFrom = 0, rows = 0;
  for (int y = s.y0, run = 0; y <= s.y1; ++y) {
    run = rowOpaque(y, s.x0, s.x1) ? run + 1 : 0;
    // Only a longer run replaces the best, so the first of equal runs stays. With rows 2 to 4
    // opaque, y = 4 and run = 3 give a start of 2.
    if (run > rows) rows = run, rowsFrom = y - run + 1;
  }
  const int width = s.x1 - s.x0 + 1, height = s.y1 - s.y0 + 1;
  if (rows == height) return RectF{ul, vl, uh - ul, vh - vl};
  // A column's bit survives only if it is set in every row. Bits outside the span mean nothing and
  // are not read below.
  std::vector<uint64_t> columns(static_cast<size_t>(words_), ~uint64_t{0});
  for (int y = s.y0; y <= s.y1; ++y)
    for (int w = s.x0 / 64; w <= s.x1 / 64; ++w) columns[size_t(w)] &= bits_[static_cast<size_t>(y) * words_ + w];
  int columnsFrom = 0, columnCount = 0;
  for (int x = s.x0, run = 0; x <= s.x1; ++x) {
    run = (columns[size_t(x / 64)] >> (x % 64)) & 1 ? run + 1 : 0;
    if (run > columnCount) columnCount = run, columnsFrom = x - run + 1;
  }
  // Its edges: the rectangle's own where the run reaches them, else the texels'.
  auto part = [](int from, int count, int first, int last, int size, float lo, float hi) {
    // For a run of rows 2 to 4 within 0 to 7 of 8, the edges are 2/8 = 0.25 and 5/8 = 0.625.
    const float a = from == first ? lo : float(from) / float(size);
    const float b = from + count - 1 == last ? hi : float(from + count) / float(size);
    return std::pair{a, b};
  };
  if (rows == 0 && columnCount == 0) return std::nullopt;
  // Areas in texels decide: in a span 10 wide and 4 high, 2 rows make 20 and 6 columns make 24, so
  // the columns win. A tie goes to the rows.
  if (int64_t(rows) * width >= int64_t(columnCount) * height) {
    const auto [a, b] = part(rowsFrom, rows, s.y0, s.y1, height_, vl, vh);
    return RectF{ul, a, uh - ul, b - a};
  }
  const auto [a, b] = part(columnsFrom, columnCount, s.x0, s.x1, width_, ul, uh);
  return RectF{a, vl, b - a, vh - vl};
}

}  // namespace eng::render
