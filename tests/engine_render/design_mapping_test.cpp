#include "engine/render/design_mapping.h"

#include <gtest/gtest.h>

namespace eng::render {
namespace {

TEST(DesignMappingTest, WindowPointsMapToDesignPointsWithYUp) {
  DesignMapping mapping;
  const PixelSize window{960, 853 * 3};
  const struct {
    float wx, wy, x, y;
  } cases[] = {
      {0, 0, 0, 853},                  // top-left corner
      {960, 853 * 3, 480, 0},          // bottom-right corner
      {480, 853 * 1.5f, 240, 426.5f},  // centre
      {240, 853 * 3, 120, 0},          // x and y scale separately
  };
  for (const auto& c : cases) {
    const auto p = mapping.toDesign(c.wx, c.wy, window);
    EXPECT_FLOAT_EQ(p[0], c.x) << c.wx << ", " << c.wy;
    EXPECT_NEAR(p[1], c.y, 1e-3) << c.wx << ", " << c.wy;
  }
}

}  // namespace
}  // namespace eng::render
