/*
 * Gives the rendering tests one GL context and one renderer for the whole process, with helpers
 * that make textures, read pixels and compare colours. The first SetUp builds both objects through
 * shared() and later ones reuse them, so state left by one test reaches the next unless SetUp
 * resets it. TempDir stands apart from the GL code and ties a folder's life to an object.
 */
#include "tests/engine_render/render_fixture.h"

#include <cstdlib>
#include <random>
#include <string>

namespace eng::render::test {
namespace {

struct Shared {
  std::unique_ptr<GlContext> context;
  std::unique_ptr<Renderer> renderer;
};

// Made once and never destroyed: unloading Mesa at exit orphans memory its
// globals still point at, which LeakSanitizer would then report.
Shared& shared() {
  static Shared& s = *new Shared([] {
    // SDL picks its video driver when video starts, so this comes before the context is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Shared made;
    std::string error;
    ContextOptions options;
    options.offscreen = true;
    options.vsync = false;
    made.context = GlContext::create(options, error);
    // The static is built only once, so after a failure here the pointers stay null and each later
    // SetUp stops at its assertion.
    if (!made.context) return made;
    made.renderer = Renderer::create(*made.context, error);
    if (!made.renderer) ADD_FAILURE() << error;
    return made;
  }());
  return s;
}

}  // namespace

void RenderTest::SetUp() {
  ASSERT_NE(shared().context, nullptr) << "no offscreen GL context";
  ASSERT_NE(shared().renderer, nullptr);
  shared().context->makeCurrent();  // a test may have made its own context
  // Each test's first frame drawn whole, whatever the last test drew.
  shared().renderer->redrawWhole();
}

GlContext& RenderTest::context() { return *shared().context; }
Renderer& RenderTest::renderer() { return *shared().renderer; }

Color4B RenderTest::at(const Image& frame, int x, int y) {
  // Rows are stored top first, so y is flipped: in a frame 853 high, y = 0 reads row 852.
  const size_t i = (static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4;
  return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
}

std::shared_ptr<Texture> RenderTest::texture(int width, int height, const std::vector<Color4B>& pixels) {
  std::vector<uint8_t> bytes;
  for (Color4B p : pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
  return Texture::fromPixels(width, height, bytes.data(), Alpha::Straight);
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
  const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                    actual.a - expected.a};
  for (int v : d)
    if (v > tolerance || v < -tolerance)
      return ::testing::AssertionFailure()
             << "got (" << +actual.r << ", " << +actual.g << ", " << +actual.b << ", " << +actual.a
             << "), want (" << +expected.r << ", " << +expected.g << ", " << +expected.b << ", "
             << +expected.a << ") within " << tolerance;
  return ::testing::AssertionSuccess();
}

TempDir::TempDir() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("glazeberry-render-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error code overload reports a failed removal instead of throwing, which would end the
  // process from a destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace eng::render::test
