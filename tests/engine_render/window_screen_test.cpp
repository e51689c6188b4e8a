// A real window's screen: after frames drawn in part and shown one after
// another, its back buffer holds each frame as if drawn whole, whether the
// driver keeps its back buffer (frames are then drawn right on it), tells
// its age (the rectangles it lacks go onto it from the kept copy), or
// neither (the whole kept copy goes). Needs a display (a virtual one will
// do); a process of its own, since the other suites' SDL runs the offscreen
// driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/quad_util.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"

namespace eng::render::test {
namespace {

TEST(WindowScreenTest, AfterFramesDrawnInPartTheScreenHoldsEachAsIfDrawnWhole) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  std::string error;
  ContextOptions options;
  options.vsync = false;
  options.resizable = false;
  auto context = GlContext::create(options, error);
  ASSERT_NE(context, nullptr) << error;
  auto renderer = Renderer::create(*context, error);
  ASSERT_NE(renderer, nullptr) << error;
  const std::string how = context->keepsScreen()     ? "a screen that keeps its pixels"
                          : context->screenAge() > 0 ? "a screen that tells its age"
                                                     : "a screen copied whole";
  SCOPED_TRACE(how + ", " + context->description());
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) rgba.insert(rgba.end(), {uint8_t(x * 4), uint8_t(y * 4), 90, 255});
  const auto picture = Texture::fromPixels(64, 64, rgba.data(), Alpha::Straight);
  const PixelSize size = context->drawableSize();
  for (int frame = 0; frame < 40; ++frame) {
    renderer->beginFrame({20, 20, 20, 255});
    renderer->drawQuad(makeQuad({0, 0, 480, 853}, {0, 0, 1, 1}, {255, 255, 255, 255}), picture);
    renderer->drawSolidQuad(makeQuad({float(10 + frame * 11), float(700 - frame * 13), 30, 30}, {0, 0, 1, 1},
                                     {255, 255, 255, 255}));
    renderer->endFrame();
    ASSERT_TRUE(renderer->drewFrame());
    // The screen is bound again once the frame ends.
    const Image screen = readPixels(0, 0, size.width, size.height);
    renderer->drawLastFrameWhole();
    const Image whole = renderer->readFrame();
    ASSERT_EQ(screen.rgba.size(), whole.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < screen.rgba.size(); i += 4)
      differ += !std::equal(&screen.rgba[i], &screen.rgba[i] + 4, &whole.rgba[i]);
    ASSERT_EQ(differ, 0u) << "frame " << frame;
    context->swap();
  }
}

}  // namespace
}  // namespace eng::render::test
