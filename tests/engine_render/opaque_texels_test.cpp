// The table that tells which texels are wholly opaque: a rectangle is opaque
// only when every texel its area meets has an alpha of 255.
#include "engine/render/opaque_texels.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::render::test {
namespace {

struct OpaqueCase {
  const char* name;
  float u0, v0, u1, v1;
  bool opaque;
};

// 128 × 16 texels (two words of 64 columns a row), all opaque but column 9
// of row 5, which is white at alpha 254, and the last column, transparent.
std::vector<uint8_t> picture() {
  std::vector<uint8_t> rgba(128 * 16 * 4, 255);
  rgba[(5 * 128 + 9) * 4 + 3] = 254;
  for (int y = 0; y < 16; ++y) rgba[(y * 128 + 127) * 4 + 3] = 0;
  return rgba;
}

TEST(OpaqueTexelsTest, ARectangleIsOpaqueOnlyWhenEveryTexelItMeetsIs) {
  const std::vector<uint8_t> rgba = picture();
  const OpaqueTexels texels(rgba.data(), 128, 16);
  const float column = 1 / 128.f, row = 1 / 16.f;
  const OpaqueCase cases[] = {
      {"leftOfTheTexel", 0, 0, 9 * column, 1, true},
      {"endingInsideIt", 0, 0, 9.5f * column, 1, false},
      {"rightOfIt", 10 * column, 0, 127 * column, 1, true},
      {"aboveItsRow", 0, 0, 1, 5 * row, false},  // the last column
      {"aboveItsRowShortOfTheLastColumn", 0, 0, 127 * column, 5 * row, true},
      {"overIt", 8 * column, 4 * row, 11 * column, 7 * row, false},
      {"cornersGivenBackwards", 11 * column, 7 * row, 8 * column, 4 * row, false},
      {"theSecondWordShortOfTheLastColumn", 64 * column, 0, 127 * column, 1, true},
      {"acrossBothWords", 40 * column, 0, 100 * column, 1, true},
      {"reachingTheLastColumn", 64 * column, 0, 127.25f * column, 1, false},
      {"aLineOnATexelsEdge", 9 * column, 0, 9 * column, 1, false},
      {"aLineOnTheNextEdge", 10 * column, 0, 10 * column, 1, true},
      {"pastTheLeftEdgeReadsTheFirstColumn", -1, 0, 0.5f * column, 1, true},
      {"pastTheRightEdgeReadsTheLast", 1, 0, 2, 1, false},
  };
  for (const OpaqueCase& c : cases) EXPECT_EQ(texels.opaque(c.u0, c.v0, c.u1, c.v1), c.opaque) << c.name;
}

TEST(OpaqueTexelsTest, AnOpaquePictureIsOpaqueEverywhereAndAnUnbuiltTableNowhere) {
  const std::vector<uint8_t> rgba(6 * 3 * 4, 255);
  EXPECT_TRUE(OpaqueTexels(rgba.data(), 6, 3).opaque(-0.5f, -0.5f, 1.5f, 1.5f));
  EXPECT_FALSE(OpaqueTexels().opaque(0, 0, 1, 1));
}

}  // namespace
}  // namespace eng::render::test
