#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/render/shader.h"
#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

TEST_F(RenderTest, OffscreenDriverGivesAGlesContextWithAnEightBitStencil) {
  EXPECT_TRUE(context().isGles()) << context().description();
  EXPECT_EQ(context().stencilBits(), 8) << context().description();
  EXPECT_EQ(context().drawableSize(), (PixelSize{480, 853}));
}

// A window resized to another shape shows the whole design area from the
// next frame on, on the largest screen of its shape, with bars beside it.
TEST_F(RenderTest, DesignAreaKeepsItsShapeInAResizedWindow) {
  SDL_SetWindowSize(context().window(), 240, 200);
  renderer().beginFrame({0, 0, 0, 255});
  // The design area's left half, bottom quarter.
  renderer().drawSolidQuad(quad({0, 0, 240, 213.25f}, {255, 0, 0, 255}));
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  const DesignMapping mapping = renderer().mapping();
  SDL_SetWindowSize(context().window(), 480, 853);

  // The screen is 112 pixels wide from x 64: 200 / 853 pixels a point.
  EXPECT_FLOAT_EQ(mapping.scaleX(), 112 / 480.f);
  EXPECT_FLOAT_EQ(mapping.scaleY(), 200 / 853.f);
  ASSERT_EQ(frame.width, 240);
  ASSERT_EQ(frame.height, 200);
  const struct {
    int x, y;
    bool red;
  } probes[] = {
      {65, 0, true}, {119, 49, true}, {121, 20, false}, {100, 51, false}, {62, 10, false}, {178, 10, false}};
  for (const auto& p : probes)
    EXPECT_TRUE(near(at(frame, p.x, p.y), p.red ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 0, 255}, 0))
        << "pixel " << p.x << ", " << p.y;
}

TEST_F(RenderTest, ShaderErrorsNameTheShaderAndCarryTheLog) {
  std::string error;
  const char* vertex =
      "attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }";
  auto program = ShaderProgram::build("broken", vertex, "void main() { gl_FragColor = nope; }",
                                      context().isGles(), error);
  EXPECT_EQ(program, nullptr);
  EXPECT_NE(error.find("shader broken (fragment): "), std::string::npos) << error;
  EXPECT_NE(error.find("nope"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
}

// Without a display SDL quietly falls back to its offscreen driver: a window
// nobody sees must be refused unless it was asked for.
TEST(GlContextTest, WithoutADisplayPointsAtTheOffscreenMode) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "a display is present";
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  auto context = GlContext::create(ContextOptions{}, error);
  EXPECT_EQ(context, nullptr);
  EXPECT_NE(error.find("offscreen mode"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng::render::test

namespace eng::render::test {
namespace {

// The desktop GL 2.1 fallback runs the same shaders and stencil path: a clip
// mask with a hole, inverted, on a context that is not OpenGL ES. (Next to the
// shared context, which keeps Mesa loaded when this one goes.)
TEST_F(RenderTest, DesktopGlFallbackDrawsAnInvertedClip) {
  std::string error;
  ContextOptions options;
  options.offscreen = true;
  options.desktopGl = true;
  options.width = 64;
  options.height = 64;
  auto context = GlContext::create(options, error);
  if (!context) GTEST_SKIP() << "no desktop GL here: " << error;
  ASSERT_FALSE(context->isGles()) << context->description();
  auto renderer = Renderer::create(*context, error, 64, 64);
  ASSERT_NE(renderer, nullptr) << error;
  std::vector<Color4B> ring(4 * 4, Color4B{255, 255, 255, 255});
  for (int i : {5, 6, 9, 10}) ring[i] = {0, 0, 0, 0};
  renderer->beginFrame({0, 0, 0, 255});
  renderer->beginClip({true, 0.5f});
  renderer->drawQuad(quad({0, 0, 64, 64}), texture(4, 4, ring));
  renderer->beginClipContent();
  renderer->drawQuad(quad({0, 0, 64, 64}, premultipliedColor({255, 0, 0}, 128)), plain({255, 255, 255, 255}));
  renderer->endClip();
  renderer->endFrame();
  const Image frame = renderer->readFrame();
  EXPECT_TRUE(near(at(frame, 32, 32), {128, 0, 0, 255})) << "in the hole";
  EXPECT_TRUE(near(at(frame, 4, 32), {0, 0, 0, 255}, 0)) << "on the ring";
}

}  // namespace
}  // namespace eng::render::test
