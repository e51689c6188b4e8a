// Where the screen keeps nothing from one frame to the next, frames are
// drawn on a kept copy, which then goes onto the screen: by
// glBlitFramebuffer, or by a quad where GL ES 2.0 has no blit. Each way, the
// screen then holds the kept frame texel for pixel. Contexts of their own,
// beside the shared one, whose pixel buffers are taken for such screens.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/screenshot.h"
#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

// The rows, top first, where two pictures differ, or nothing.
std::string rowsThatDiffer(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return "sizes differ";
  std::string rows;
  for (int y = 0; y < a.height; ++y) {
    const size_t row = size_t(y) * a.width * 4;
    if (!std::equal(&a.rgba[row], &a.rgba[row] + a.width * 4, &b.rgba[row]))
      rows += (rows.empty() ? "" : " ") + std::to_string(y);
  }
  return rows;
}

// 64 × 64 texels, each of its own colour: a copy one pixel off, or upside
// down, shows.
std::shared_ptr<Texture> everyTexelItsOwn() {
  std::vector<Color4B> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) pixels.push_back({uint8_t(x * 4), uint8_t(y * 4), uint8_t((x + y) * 2), 255});
  return RenderTest::texture(64, 64, pixels);
}

class ScreenCopyTest : public RenderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenCopyTest, TheScreenHoldsTheKeptFrameAfterFramesDrawnInPart) {
  const bool blit = GetParam();
  std::string error;
  ContextOptions options;
  options.offscreen = true;
  options.vsync = false;
  options.blit = blit;
  options.offscreenKeepsPixels = false;
  options.width = 64;
  options.height = 64;
  auto context = GlContext::create(options, error);
  ASSERT_NE(context, nullptr) << error;
  ASSERT_EQ(context->blit() != nullptr, blit) << context->description();
  auto renderer = Renderer::create(*context, error, 64, 64);
  ASSERT_NE(renderer, nullptr) << error;
  const std::shared_ptr<Texture> picture = everyTexelItsOwn();
  for (int frame = 0; frame < 6; ++frame) {
    renderer->beginFrame({0, 0, 0, 255});
    renderer->drawQuad(quad({0, 0, 64, 64}), picture);
    // A small square wandering over it: drawn again where it was and is.
    renderer->drawSolidQuad(quad({float(4 + frame * 7), 20, 9, 9}, {255, 255, 255, 255}));
    renderer->endFrame();
    ASSERT_TRUE(renderer->drewFrame());
    if (frame > 0) {
      EXPECT_LT(renderer->damaged().front().area(), 64 * 64) << "frame " << frame << " drawn whole";
    }
    // The screen is bound again once the frame ends.
    EXPECT_EQ(rowsThatDiffer(readPixels(0, 0, 64, 64), renderer->readFrame()), "") << "frame " << frame;
    context->swap();
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, ScreenCopyTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "byBlit" : "byAQuad"); });

// A window's back buffers, each shown in turn: one shown `age` swaps ago
// lacks what the frames drawn since drew.
TEST(ScreenHistoryTest, ABackBufferLacksWhatWasDrawnSinceItWasShown) {
  ScreenHistory history;
  const PixelBox a{0, 0, 1, 1}, b{1, 0, 2, 1}, c{2, 0, 3, 1}, d{3, 0, 4, 1};
  history.add({a}, 0);  // drawn, then swap 1
  history.add({b}, 1);  // swap 2
  history.add({c}, 2);  // not shown: the window slept
  history.add({d}, 2);  // swap 3
  const uint64_t swaps = 3;
  struct Case {
    int age;
    std::optional<std::vector<PixelBox>> lacking;
  };
  const Case cases[] = {
      {1, std::vector<PixelBox>{}},    // shown by the last swap: the last frame
      {2, std::vector<PixelBox>{c, d}},
      {3, std::vector<PixelBox>{b, c, d}},
      {4, std::vector<PixelBox>{a, b, c, d}},
      {0, std::nullopt},  // new, or the driver does not tell
      {ScreenHistory::kMostAge + 1, std::nullopt},
  };
  for (const Case& k : cases) EXPECT_EQ(history.lacking(k.age, swaps), k.lacking) << "age " << k.age;
}

}  // namespace
}  // namespace eng::render::test
