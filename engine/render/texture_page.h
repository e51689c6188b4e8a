#pragma once
// Small pictures packed side by side into one shared texture, so that quads
// of different small pictures (text labels above all) share a draw call.
// Each picture gets a border of its own edge pixels: sampled through its
// rectangle it filters exactly as if it were a texture of its own, clamped
// to the edge.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/texture.h"
#include "engine/render/types.h"

namespace eng::render {

class TexturePage {
 public:
  static constexpr int kSize = 1024;

  // The picture's rectangle in page(), in texture coordinates; nothing once
  // the page is full.
  std::optional<RectF> place(int width, int height, const uint8_t* rgba, Alpha alpha);
  // The page texture, the same one for the page's whole life.
  const std::shared_ptr<Texture>& page();
  // Forgets every picture placed; the next ones go over them on the same
  // texture, so quads batched from the page must be drawn first. (A fresh
  // texture each time left the driver's heap a page larger per restart.)
  void restart();

 private:
  std::shared_ptr<Texture> page_;
  int x_ = 0, y_ = 0, rowHeight_ = 0;  // the shelf being filled
};

}  // namespace eng::render
