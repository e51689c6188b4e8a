// The table that tells which texels are wholly opaque: a rectangle is opaque
// only when every texel its area meets has an alpha of 255.
#include "engine/render/opaque_texels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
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

// Whether the opaque part of the rectangle is all of it.
bool opaque(const OpaqueTexels& texels, float u0, float v0, float u1, float v1) {
  const std::optional<RectF> part = texels.opaquePart(u0, v0, u1, v1);
  const float ul = std::min(u0, u1), vl = std::min(v0, v1);
  return part && part->x == ul && part->y == vl && part->width == std::max(u0, u1) - ul &&
         part->height == std::max(v0, v1) - vl;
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
  for (const OpaqueCase& c : cases) EXPECT_EQ(opaque(texels, c.u0, c.v0, c.u1, c.v1), c.opaque) << c.name;
}

struct PartCase {
  const char* name;
  float u0, v0, u1, v1;
  std::optional<RectF> part;
};

// 128 × 16 texels: rows 0 to 9 opaque but column 100 of row 2; the rest
// translucent but columns 20 to 29, opaque all the way down.
TEST(OpaqueTexelsTest, TheOpaquePartIsTheLongestRunOfWholeRowsOrOfWholeColumns) {
  std::vector<uint8_t> rgba(128 * 16 * 4, 255);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 128; ++x)
      if ((y >= 10 && (x < 20 || x >= 30)) || (y == 2 && x == 100)) rgba[(y * 128 + x) * 4 + 3] = 200;
  const OpaqueTexels texels(rgba.data(), 128, 16);
  const float column = 1 / 128.f, row = 1 / 16.f;
  const PartCase cases[] = {
      {"wholeRowsLeftOfTheTexel", 0, 0, 64 * column, 1, RectF{0, 0, 64 * column, 10 * row}},
      {"rowsBelowTheTexel", 0, 0, 1, 1, RectF{0, 3 * row, 1, 7 * row}},
      {"theColumnsWhereRowsAreShort", 18 * column, 0, 31 * column, 1, RectF{20 * column, 0, 10 * column, 1}},
      {"theRectangleWhenAllOfItIs", 22.5f * column, 4.5f * row, 27.5f * column, 14.5f * row,
       RectF{22.5f * column, 4.5f * row, 5 * column, 10 * row}},
      {"cornersGivenBackwards", 64 * column, 1, 0, 0, RectF{0, 0, 64 * column, 10 * row}},
      {"pastTheTopEdgeTheFirstRowRepeats", 0, -1, 64 * column, 5 * row, RectF{0, -1, 64 * column, 1 + 5 * row}},
      {"noRowAndNoColumn", 40 * column, 12 * row, 90 * column, 1, std::nullopt},
  };
  for (const PartCase& c : cases) {
    const std::optional<RectF> part = texels.opaquePart(c.u0, c.v0, c.u1, c.v1);
    ASSERT_EQ(part.has_value(), c.part.has_value()) << c.name;
    if (!part) continue;
    EXPECT_FLOAT_EQ(part->x, c.part->x) << c.name;
    EXPECT_FLOAT_EQ(part->y, c.part->y) << c.name;
    EXPECT_FLOAT_EQ(part->width, c.part->width) << c.name;
    EXPECT_FLOAT_EQ(part->height, c.part->height) << c.name;
  }
}

TEST(OpaqueTexelsTest, AnOpaquePictureIsOpaqueEverywhereAndAnUnbuiltTableNowhere) {
  const std::vector<uint8_t> rgba(6 * 3 * 4, 255);
  EXPECT_TRUE(opaque(OpaqueTexels(rgba.data(), 6, 3), -0.5f, -0.5f, 1.5f, 1.5f));
  EXPECT_FALSE(opaque(OpaqueTexels(), 0, 0, 1, 1));
}

}  // namespace
}  // namespace eng::render::test
