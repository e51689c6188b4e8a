#pragma once
// Which parts of a picture hold nothing at all (every channel zero), so that
// a quad showing only such texels can be left out: it would not change a
// pixel, and on a software rasteriser each quad costs the main thread about
// a microsecond. Atlases hold such frames as placeholders (a board cell's
// empty decoration layers), drawn every frame.
//
// Kept per 4 × 4 block as a summed-area table, so a test costs four reads;
// it answers for the blocks a rectangle touches, so it errs only towards
// "not blank".
#include <cstdint>
#include <vector>

#include "engine/render/types.h"

namespace eng::render {

class BlankAreas {
 public:
  BlankAreas() = default;
  // RGBA8, width × height, top row first.
  BlankAreas(const uint8_t* rgba, int width, int height);

  // True when every texel a quad with these texture coordinates (0 to 1,
  // rows top down) could sample, bilinear neighbours included, is zero.
  bool blank(float u0, float v0, float u1, float v1) const;

 private:
  static constexpr int kBlock = 4;
  int width_ = 0, height_ = 0;
  int columns_ = 0, rows_ = 0;  // blocks
  // (rows_ + 1) × (columns_ + 1): blocks with a non-zero texel above and left.
  std::vector<uint32_t> filled_;
};

}  // namespace eng::render
