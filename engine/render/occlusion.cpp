#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::render {
namespace {

// Past the rasteriser's rounding of an edge (llvmpipe snaps to 1/256 pixel).
constexpr float kEdgePixels = 1.f / 16;
// Past the rounding of an interpolated texture coordinate.
constexpr float kSampleTexels = 1.f / 16;
// A box left in more pieces than this by the covers is taken as uncovered.
constexpr size_t kMostPieces = 32;

bool axisAligned(const Quad& q) {
  return q[0].position.x == q[2].position.x && q[1].position.x == q[3].position.x &&
         q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y;
}

// u along the quad's x and v along its y, as pictures are drawn.
bool uvUpright(const Quad& q) {
  return q[0].uv.x == q[2].uv.x && q[1].uv.x == q[3].uv.x && q[0].uv.y == q[1].uv.y && q[2].uv.y == q[3].uv.y;
}

// v along x and u along y, as an atlas's rotated frames are drawn.
bool uvTurned(const Quad& q) {
  return q[0].uv.x == q[1].uv.x && q[2].uv.x == q[3].uv.x && q[0].uv.y == q[2].uv.y && q[1].uv.y == q[3].uv.y;
}

// The pixels of a span that a bilinear sample half a texel inside must keep
// from the span's ends: none when the texture is one texel across (a clamped
// sampler reads that texel everywhere).
float sampleInset(float pixels, float texels, int textureSize) {
  if (textureSize <= 1) return 0;
  if (texels <= 0) return std::numeric_limits<float>::infinity();
  return (0.5f + kSampleTexels) * pixels / texels;
}

// Columns (or rows) [first, end) whose centres lie in [lo + inset, hi - inset], past the rounding.
void centresWithin(float lo, float hi, float inset, int& first, int& end) {
  const float from = lo + inset + kEdgePixels - 0.5f, to = hi - inset - kEdgePixels - 0.5f;
  if (!(from <= to)) {
    first = end = 0;
    return;
  }
  auto whole = [](float v) { return int(std::clamp(v, -1e8f, 1e8f)); };
  first = whole(std::ceil(from));
  end = whole(std::floor(to)) + 1;
}

// The parameters, 0 at `a` and 1 at `b`, where a coordinate running from a
// to b enters and leaves [lo, hi]; the whole way when it does not run.
std::pair<float, float> within(float a, float b, float lo, float hi) {
  if (a == b) return {0.f, 1.f};
  const float t0 = std::clamp((lo - a) / (b - a), 0.f, 1.f), t1 = std::clamp((hi - a) / (b - a), 0.f, 1.f);
  return {std::min(t0, t1), std::max(t0, t1)};
}

}  // namespace

RectF uvBounds(const Quad& q) {
  auto [u0, u1] = std::minmax({q[0].uv.x, q[1].uv.x, q[2].uv.x, q[3].uv.x});
  auto [v0, v1] = std::minmax({q[0].uv.y, q[1].uv.y, q[2].uv.y, q[3].uv.y});
  return {u0, v0, u1 - u0, v1 - v0};
}

Quad partShowing(const Quad& q, const RectF& uv) {
  const bool upright = uvUpright(q);
  if (!axisAligned(q) || (!upright && !uvTurned(q))) return q;
  // s runs from corner 0 to corner 1, t from corner 0 to corner 2.
  const auto [s0, s1] = upright ? within(q[0].uv.x, q[1].uv.x, uv.x, uv.x + uv.width)
                                : within(q[0].uv.y, q[1].uv.y, uv.y, uv.y + uv.height);
  const auto [t0, t1] = upright ? within(q[0].uv.y, q[2].uv.y, uv.y, uv.y + uv.height)
                                : within(q[0].uv.x, q[2].uv.x, uv.x, uv.x + uv.width);
  auto lerp = [](Vec2 a, Vec2 b, float t) { return Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); };
  Quad part = q;
  const float s[4] = {s0, s1, s0, s1}, t[4] = {t0, t0, t1, t1};
  for (int i = 0; i < 4; ++i) {
    // Along s the x and one texture coordinate change, along t the y and the other.
    const Vec2 alongS = lerp(q[0].position, q[1].position, s[i]), alongT = lerp(q[0].position, q[2].position, t[i]);
    part[size_t(i)].position = Vec2(alongS.x, alongT.y);
    const Vec2 uvS = lerp(q[0].uv, q[1].uv, s[i]), uvT = lerp(q[0].uv, q[2].uv, t[i]);
    part[size_t(i)].uv = upright ? Vec2(uvS.x, uvT.y) : Vec2(uvT.x, uvS.y);
  }
  return part;
}

bool mayHide(const Quad& quad, BlendFunc blend) {
  if (!blend.replacesPixelForOpaqueSource() || !axisAligned(quad)) return false;
  for (const QuadVertex& v : quad)
    if (v.color.a != 255) return false;
  return true;
}

PixelBox innerPixels(const Quad& q, float originX, float originY, float scaleX, float scaleY, int textureWidth,
                     int textureHeight) {
  if (!axisAligned(q)) return {};
  const float x0 = originX + std::min(q[0].position.x, q[1].position.x) * scaleX;
  const float x1 = originX + std::max(q[0].position.x, q[1].position.x) * scaleX;
  const float y0 = originY + std::min(q[0].position.y, q[2].position.y) * scaleY;
  const float y1 = originY + std::max(q[0].position.y, q[2].position.y) * scaleY;
  float insetX = 0, insetY = 0;
  if (textureWidth > 0 && textureHeight > 0) {
    const bool upright = uvUpright(q);
    if (!upright && !uvTurned(q)) return {};
    // The texels the quad spans along its x and its y.
    const float alongX = upright ? std::abs(q[1].uv.x - q[0].uv.x) * textureWidth
                                 : std::abs(q[1].uv.y - q[0].uv.y) * textureHeight;
    const float alongY = upright ? std::abs(q[2].uv.y - q[0].uv.y) * textureHeight
                                 : std::abs(q[2].uv.x - q[0].uv.x) * textureWidth;
    insetX = sampleInset(x1 - x0, alongX, upright ? textureWidth : textureHeight);
    insetY = sampleInset(y1 - y0, alongY, upright ? textureHeight : textureWidth);
  }
  PixelBox box;
  centresWithin(x0, x1, insetX, box.x0, box.x1);
  centresWithin(y0, y1, insetY, box.y0, box.y1);
  return box.empty() ? PixelBox{} : box;
}

std::vector<PixelBox> uncovered(const PixelBox& box, const std::vector<PixelBox>& covers) {
  if (box.empty()) return {};
  for (const PixelBox& c : covers)
    if (c.x0 <= box.x0 && c.y0 <= box.y0 && box.x1 <= c.x1 && box.y1 <= c.y1) return {};
  std::vector<PixelBox> left{box}, next;
  for (const PixelBox& c : covers) {
    next.clear();
    for (const PixelBox& p : left) {
      if (!p.meets(c)) {
        next.push_back(p);
        continue;
      }
      // What is left of p around c: below, above, then beside it.
      if (p.y0 < c.y0) next.push_back({p.x0, p.y0, p.x1, c.y0});
      if (c.y1 < p.y1) next.push_back({p.x0, c.y1, p.x1, p.y1});
      const int y0 = std::max(p.y0, c.y0), y1 = std::min(p.y1, c.y1);
      if (p.x0 < c.x0) next.push_back({p.x0, y0, c.x0, y1});
      if (c.x1 < p.x1) next.push_back({c.x1, y0, p.x1, y1});
    }
    left.swap(next);
    if (left.empty()) break;
    if (left.size() > kMostPieces) return {box};
  }
  return left;
}

bool coveredBy(const PixelBox& box, const std::vector<PixelBox>& covers) { return uncovered(box, covers).empty(); }

std::vector<bool> hiddenIn(const std::vector<DrawnQuad>& quads, const PixelBox& region) {
  std::vector<bool> hidden(quads.size(), false);
  std::vector<PixelBox> covers;
  for (size_t i = quads.size(); i-- > 0;) {
    const DrawnQuad& q = quads[i];
    const PixelBox box = q.box.intersection(region);
    if (box.empty()) continue;  // not drawn there at all
    if (!q.mask && coveredBy(box, covers)) {
      hidden[i] = true;
      continue;
    }
    const PixelBox cover = q.cover.intersection(region);
    if (!cover.empty()) covers.push_back(cover);
  }
  return hidden;
}

}  // namespace eng::render
