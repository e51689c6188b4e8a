/*
 * Opens a single offscreen window on the first call to window() and shares it among the tests of
 * the process. Before each test the director is reset and given its design size, and the window is
 * resized and attached, so state left in either does not carry over. Tests then step a frame, read
 * it back as an image, and compare pixels with a tolerance.
 */
#include "tests/platform/platform_fixture.h"

#include <cstdlib>
#include <random>

#include "engine/core/director.h"
#include "engine/services/file_utils.h"

namespace eng::platform::test {

Window& PlatformTest::window() {
  // A failed open is stored as null too, so later calls throw again without a retry.
  static Window* shared = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    std::string error;
    return Window::open(options, error).release();
  }();
  if (!shared) throw std::runtime_error("no offscreen window");
  return *shared;
}

void PlatformTest::SetUp() {
  files::setAssetRoot(GB_ASSET_DIR);
  files::setSearchPaths({"CrushRes", "effect", "music", "plist", "GameCsd"});
  Director::getInstance()->reset();
  Director::getInstance()->setDesignResolutionSize(480, 853, ResolutionPolicy::ExactFit);
  window().resize(480, 853);
  window().attach();
}

void PlatformTest::TearDown() { Director::getInstance()->reset(); }

render::Image PlatformTest::frame() {
  window().stepFrame(static_cast<float>(Director::getInstance()->getAnimationInterval()));
  return window().renderer().readFrame();
}

Color4B at(const render::Image& image, int x, int y) {
  // Rows are stored top first: in an image 853 high, y 0 reads row 852.
  const size_t i = (static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

::testing::AssertionResult near(Color4B a, Color4B e, int tolerance) {
  const int d[4] = {a.r - e.r, a.g - e.g, a.b - e.b, a.a - e.a};
  for (int v : d)
    if (v > tolerance || v < -tolerance)
      return ::testing::AssertionFailure() << "got (" << +a.r << ", " << +a.g << ", " << +a.b << ", " << +a.a
                                           << "), want (" << +e.r << ", " << +e.g << ", " << +e.b << ", "
                                           << +e.a << ")";
  return ::testing::AssertionSuccess();
}

TempDir::TempDir() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("glazeberry-platform-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace eng::platform::test
