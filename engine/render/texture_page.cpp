/*
 * Packs pictures left to right in rows on one lazily created texture. place() copies a picture
 * with a one-pixel border, uploads it and advances the position; restart() returns to the top.
 */
#include "engine/render/texture_page.h"

#include <algorithm>
#include <vector>

namespace eng::render {

const std::shared_ptr<Texture>& TexturePage::page() {
  if (!page_) page_ = Texture::renderable(kSize, kSize);
  return page_;
}

void TexturePage::restart() {
  x_ = y_ = rowHeight_ = 0;
  // Pictures go over those that quads drew from.
  if (page_) page_->changed();
}

std::optional<RectF> TexturePage::place(int width, int height, const uint8_t* rgba, Alpha alpha) {
  const int w = width + 2, h = height + 2;  // with the border
  if (width <= 0 || height <= 0 || w > kSize || h > kSize) return std::nullopt;
  // A row is as high as its tallest picture, so the next starts below that.
  if (x_ + w > kSize) {
    x_ = 0;
    y_ += rowHeight_;
    rowHeight_ = 0;
  }
  if (y_ + h > kSize) return std::nullopt;
  // The picture with its edge rows and columns repeated around it.
  std::vector<uint8_t> bordered(static_cast<size_t>(w) * h * 4);
  for (int row = 0; row < h; ++row) {
    const int from = std::clamp(row - 1, 0, height - 1);
    for (int col = 0; col < w; ++col) {
      const uint8_t* p = rgba + (static_cast<size_t>(from) * width + std::clamp(col - 1, 0, width - 1)) * 4;
      std::copy(p, p + 4, &bordered[(static_cast<size_t>(row) * w + col) * 4]);
    }
  }
  page()->update(x_, y_, w, h, bordered.data(), alpha);
  // The rectangle leaves out the border: a first picture of 10 by 6 takes 12 by 8 texels, and its
  // rectangle starts at 1/1024.
  const RectF uv{(x_ + 1.f) / kSize, (y_ + 1.f) / kSize, float(width) / kSize, float(height) / kSize};
  x_ += w;
  rowHeight_ = std::max(rowHeight_, h);
  return uv;
}

}  // namespace eng::render
