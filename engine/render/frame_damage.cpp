#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/occlusion.h"

namespace eng::render {
namespace {

// Cells of the table that matches the middles of two frames; past it the
// middles count as wholly changed (a scene that moved all over, where the
// damage is the screen anyway).
constexpr size_t kMostCompared = 512 * 512;

}  // namespace

PixelBox PixelBox::unitedWith(const PixelBox& b) const {
  if (empty()) return b;
  if (b.empty()) return *this;
  return {std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
}

PixelBox PixelBox::intersection(const PixelBox& b) const {
  return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
}

PixelBox pixelBoxOf(const Quad& quad, float originX, float originY, float scaleX, float scaleY) {
  float left = std::numeric_limits<float>::infinity(), bottom = left, right = -left, top = -left;
  for (const QuadVertex& v : quad) {
    const float x = originX + v.position.x * scaleX, y = originY + v.position.y * scaleY;
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
  // Kept within int's range: a quad far off screen is clipped by the surface anyway.
  auto whole = [](float v) { return int(std::clamp(v, -1e8f, 1e8f)); };
  return {whole(std::floor(left - 0.5f)), whole(std::floor(bottom - 0.5f)), whole(std::ceil(right + 0.5f)),
          whole(std::ceil(top + 0.5f))};
}

uint64_t hashBytes(uint64_t hash, const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

void DrawnQuad::seal() {
  uint64_t h = hashBytes(kHashStart, quad.data(), sizeof quad);
  h = hashBytes(h, &texture, sizeof texture);
  h = hashBytes(h, &version, sizeof version);
  h = hashBytes(h, &blend, sizeof blend);
  hash = hashBytes(h, &clips, sizeof clips);
}

bool DrawnQuad::sameAs(const DrawnQuad& o) const {
  return hash == o.hash && texture == o.texture && version == o.version && blend == o.blend && clips == o.clips &&
         cover == o.cover && std::memcmp(quad.data(), o.quad.data(), sizeof quad) == 0;
}

std::vector<PixelBox> changedBoxes(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after) {
  // The shared start and end first: most frames differ in a few quads.
  size_t start = 0;
  while (start < before.size() && start < after.size() && before[start].sameAs(after[start])) ++start;
  size_t endBefore = before.size(), endAfter = after.size();
  while (endBefore > start && endAfter > start && before[endBefore - 1].sameAs(after[endAfter - 1]))
    --endBefore, --endAfter;
  const size_t n = endBefore - start, m = endAfter - start;
  std::vector<bool> sharedBefore(n, false), sharedAfter(m, false);
  if (n > 0 && m > 0 && n * m <= kMostCompared) {
    // The longest run shared in order: lengths of the suffixes' matches.
    std::vector<uint16_t> table((n + 1) * (m + 1), 0);
    auto cell = [&](size_t i, size_t j) -> uint16_t& { return table[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
      for (size_t j = m; j-- > 0;)
        cell(i, j) = before[start + i].sameAs(after[start + j]) ? uint16_t(cell(i + 1, j + 1) + 1)
                                                                 : std::max(cell(i + 1, j), cell(i, j + 1));
    for (size_t i = 0, j = 0; i < n && j < m;) {
      if (before[start + i].sameAs(after[start + j])) {
        sharedBefore[i++] = sharedAfter[j++] = true;
      } else if (cell(i + 1, j) >= cell(i, j + 1)) {
        ++i;
      } else {
        ++j;
      }
    }
  }
  // A quad's box counts but where shared quads after it paint over it: what
  // they hide it can change in neither frame (the last quad to paint a
  // pixel over whole, and all drawn after it there, are the same in both).
  // Not a mask's: the stencil it marks is read by what is drawn later.
  std::vector<PixelBox> boxes, covers;
  auto collect = [&](const std::vector<DrawnQuad>& quads, const std::vector<bool>& sharedMiddle) {
    covers.clear();
    for (size_t i = quads.size(); i-- > 0;) {
      const DrawnQuad& q = quads[i];
      const bool shared = i < start || i - start >= sharedMiddle.size() || sharedMiddle[i - start];
      if (!shared) {
        for (const PixelBox& piece : q.mask ? std::vector{q.box} : uncovered(q.box, covers)) boxes.push_back(piece);
      } else if (!q.cover.empty()) {
        covers.push_back(q.cover);
      }
    }
  };
  collect(before, sharedBefore);
  collect(after, sharedAfter);
  return boxes;
}

namespace {

// Boxes that overlap become their union: drawn once either way.
void uniteOverlapping(std::vector<PixelBox>& boxes) {
  // Until none meet: a grown box may meet one it passed.
  for (bool united = true; united;) {
    united = false;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size();)
        if (boxes[i].meets(boxes[j])) {
          boxes[i] = boxes[i].unitedWith(boxes[j]);
          boxes.erase(boxes.begin() + std::ptrdiff_t(j));
          united = true;
        } else {
          ++j;
        }
  }
}

}  // namespace

std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, size_t count) {
  std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
  uniteOverlapping(boxes);
  while (boxes.size() > std::max<size_t>(count, 1)) {
    size_t bestI = 0, bestJ = 1;
    int64_t bestCost = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const int64_t cost = boxes[i].unitedWith(boxes[j]).area() - boxes[i].area() - boxes[j].area();
        if (cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
      }
    boxes[bestI] = boxes[bestI].unitedWith(boxes[bestJ]);
    boxes.erase(boxes.begin() + std::ptrdiff_t(bestJ));
    uniteOverlapping(boxes);
  }
  return boxes;
}

void ScreenHistory::add(const std::vector<PixelBox>& drawn, uint64_t swaps) {
  // A frame kMostAge swaps back is in every back buffer still asked about.
  while (!frames_.empty() && frames_.front().swaps + kMostAge <= swaps) frames_.pop_front();
  frames_.push_back({drawn, swaps});
}

std::optional<std::vector<PixelBox>> ScreenHistory::lacking(int age, uint64_t swaps) const {
  if (age <= 0 || age > kMostAge) return std::nullopt;
  // Shown by swap number swaps - age + 1, it holds the frames drawn before.
  std::vector<PixelBox> boxes;
  for (const Frame& frame : frames_)
    if (frame.swaps + uint64_t(age) > swaps) boxes.insert(boxes.end(), frame.drawn.begin(), frame.drawn.end());
  return boxes;
}

}  // namespace eng::render
