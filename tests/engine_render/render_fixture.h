#pragma once
// One offscreen GL context and renderer per test process, 480 × 853 pixels:
// one design point is one pixel, so expected pixels are easy to place.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/graphics/quad_util.h"
#include "engine/render/renderer.h"

namespace eng::render::test {

class RenderTest : public ::testing::Test {
 public:
  void SetUp() override;

  static GlContext& context();
  static Renderer& renderer();

  // The pixel in column x, row y counted from the bottom (design y up).
  static Color4B at(const Image& frame, int x, int y);
  // A texture from straight-alpha pixels, row by row from the top.
  static std::shared_ptr<Texture> texture(int width, int height, const std::vector<Color4B>& pixels);
  static std::shared_ptr<Texture> plain(Color4B straight) { return texture(1, 1, {straight}); }
  // A whole-texture quad over dest.
  static Quad quad(const RectF& dest, Color4B color = {}) { return makeQuad(dest, {0, 0, 1, 1}, color); }
};

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2);

// A fresh empty folder, removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace eng::render::test
