// The table that tells which texels hold nothing at all: a rectangle is
// blank only when no texel it can sample, its bilinear neighbours included,
// has any channel set.
#include "engine/render/blank_areas.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::render::test {
namespace {

struct BlankCase {
  const char* name;
  float u0, v0, u1, v1;
  bool blank;
};

// 16 × 16 texels, all zero but one at column 9, row 5: red with no alpha,
// which additive blending would still show.
std::vector<uint8_t> oneTexel() {
  std::vector<uint8_t> rgba(16 * 16 * 4, 0);
  rgba[(5 * 16 + 9) * 4] = 255;
  return rgba;
}

TEST(BlankAreasTest, ARectangleIsBlankOnlyWithoutASetTexelInReach) {
  const std::vector<uint8_t> rgba = oneTexel();
  const BlankAreas areas(rgba.data(), 16, 16);
  const BlankCase cases[] = {
      {"leftQuarter", 0, 0, 0.25f, 1, true},
      {"bottomQuarter", 0, 0.75f, 1, 1, true},
      {"overTheTexel", 0.5f, 0.25f, 0.75f, 0.5f, false},
      {"itsBilinearNeighbour", 10 / 16.f, 0, 1, 1, false},
      {"cornersGivenBackwards", 0.75f, 0.5f, 0.5f, 0.25f, false},
      {"pastTheEdgesOfAPictureWithIt", -1, -1, 2, 2, false},
  };
  for (const BlankCase& c : cases) EXPECT_EQ(areas.blank(c.u0, c.v0, c.u1, c.v1), c.blank) << c.name;
}

TEST(BlankAreasTest, AnEmptyPictureIsBlankEvenPastItsEdgesAndAnUnbuiltTableNever) {
  const std::vector<uint8_t> rgba(6 * 3 * 4, 0);  // not a multiple of the block
  EXPECT_TRUE(BlankAreas(rgba.data(), 6, 3).blank(-0.5f, -0.5f, 1.5f, 1.5f));
  EXPECT_FALSE(BlankAreas().blank(0, 0, 1, 1));
}

}  // namespace
}  // namespace eng::render::test
