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

// Exact fit: a window resized to another shape still shows the whole design
// area from the next frame on, with x and y scaled separately.
TEST_F(RenderTest, DesignAreaIsStretchedOntoAResizedWindow) {
  SDL_SetWindowSize(context().window(), 240, 200);
  renderer().beginFrame({0, 0, 0, 255});
  // The design area's left half, bottom quarter.
  renderer().drawSolidQuad(quad({0, 0, 240, 213.25f}, {255, 0, 0, 255}));
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  const DesignMapping mapping = renderer().mapping();
  SDL_SetWindowSize(context().window(), 480, 853);

  EXPECT_FLOAT_EQ(mapping.scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(mapping.scaleY(), 200 / 853.f);
  ASSERT_EQ(frame.width, 240);
  ASSERT_EQ(frame.height, 200);
  const struct {
    int x, y;
    bool red;
  } probes[] = {{0, 0, true}, {119, 49, true}, {120, 20, false}, {60, 50, false}, {239, 199, false}};
  for (const auto& p : probes)
    EXPECT_TRUE(near(at(frame, p.x, p.y), p.red ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 255}, 0))
        << "pixel " << p.x << ", " << p.y;
}

TEST_F(RenderTest, ShaderErrorsNameTheShaderAndCarryTheLog) {
  std::string error;
  const char* vertex = "attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }";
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
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  auto context = GlContext::create(ContextOptions{}, error);
  EXPECT_EQ(context, nullptr);
  EXPECT_NE(error.find("offscreen mode"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng::render::test
