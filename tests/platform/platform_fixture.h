#pragma once
// One offscreen window per test process, 480 × 853 at the start of every test, attached to a freshly
// reset director with the game's search paths over the generated assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/types.h"

namespace eng::platform::test {

class PlatformTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;
  static Window& window();
  // Steps one frame and reads it back.
  static render::Image frame();
};

// The pixel in column x, row y counted from the bottom.
Color4B at(const render::Image& image, int x, int y);
::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3);

// A fresh empty folder, removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace eng::platform::test
