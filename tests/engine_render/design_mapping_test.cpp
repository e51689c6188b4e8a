#include "engine/render/design_mapping.h"

#include <gtest/gtest.h>

namespace eng::render {
namespace {

// The screen keeps the design area's shape: bars above and below in a tall
// window, beside it in a wide one.
TEST(DesignMappingTest, WindowPointsMapToDesignPointsThroughTheScreen) {
  DesignMapping mapping;
  const struct {
    PixelSize window;
    float wx, wy, x, y;
  } cases[] = {
      {{480, 853}, 0, 0, 0, 853},                 // top-left corner
      {{480, 853}, 480, 853, 480, 0},             // bottom-right corner
      {{960, 853 * 3}, 0, 853 * 1.5f - 853, 0, 853},  // tall: the screen is 960 × 1706, centred
      {{960, 853 * 3}, 480, 853 * 1.5f, 240, 426.5f},
      {{960, 853 * 3}, 240, 853 * 1.5f + 853, 120, 0},
      {{1440, 853}, 480, 0, 0, 853},              // wide: 480 × 853 with bars of 480
      {{1440, 853}, 720, 853, 240, 0},
      {{1440, 853}, 100, 400, -380, 453},         // on a bar: outside the design area
  };
  for (const auto& c : cases) {
    const auto p = mapping.toDesign(c.wx, c.wy, c.window);
    EXPECT_NEAR(p[0], c.x, 1e-3) << c.window.width << " x " << c.window.height << ": " << c.wx << ", " << c.wy;
    EXPECT_NEAR(p[1], c.y, 1e-3) << c.window.width << " x " << c.window.height << ": " << c.wx << ", " << c.wy;
  }
}

TEST(DesignMappingTest, TheScreenIsTheLargestRectangleOfTheDesignShape) {
  const struct {
    PixelSize drawable;
    RectF screen;
  } cases[] = {
      {{480, 853}, {0, 0, 480, 853}},
      {{1280, 1024}, {352, 0, 576, 1024}},  // full screen on a 5:4 monitor
      {{480, 1706}, {0, 427, 480, 853}},
      {{1, 1}, {0, 0, 1, 1}},  // rounding never leaves an empty screen in a real window
  };
  for (const auto& c : cases) {
    DesignMapping mapping;
    mapping.drawable = c.drawable;
    const RectF s = mapping.screen();
    EXPECT_EQ(s.x, c.screen.x) << c.drawable.width << " x " << c.drawable.height;
    EXPECT_EQ(s.y, c.screen.y) << c.drawable.width << " x " << c.drawable.height;
    EXPECT_EQ(s.width, c.screen.width) << c.drawable.width << " x " << c.drawable.height;
    EXPECT_EQ(s.height, c.screen.height) << c.drawable.width << " x " << c.drawable.height;
    EXPECT_NEAR(mapping.scaleX(), mapping.scaleY(), 0.01f);
  }
}

}  // namespace
}  // namespace eng::render
