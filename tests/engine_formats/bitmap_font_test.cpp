/*
 * Checks the reader of text bitmap fonts from two sides: one sound font whose fields are compared
 * one by one, and a table of broken fonts whose error text is compared in full. The broken ones
 * share a single parameterised body, so a new failure needs just a new table row. An expected
 * error starts with the name passed to the parser, followed by a line and column counted from 1
 * when the fault has a place in the text.
 */
#include "engine/formats/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

// Mixes forms the reader must accept: CRLF and LF endings, runs of spaces, a blank line, a space
// inside a quoted name and a char line without chnl. The second glyph ends exactly on the page
// edge, 100 + 28 = 128 and 30 + 34 = 64, which still counts as inside.
constexpr const char* kFont =
    "info face=\"Digits Bold\" size=32 bold=1 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=2 packed=0\r\n"
    "page id=0 file=\"digits_0.png\"\n"
    "page id=1 file=\"digits 1.png\"\n"
    "chars count=2\n"
    "char id=48   x=0     y=0     width=20    height=30    xoffset=1     yoffset=-2    xadvance=22    page=0  chnl=15\n"
    "char id=20013 x=100 y=30 width=28 height=34 xoffset=0 yoffset=0 xadvance=30 page=1\n"
    "\n"
    "kernings count=1\n"
    "kerning first=48 second=20013 amount=-3\n";

TEST(BitmapFont, ReadsInfoCommonPagesCharsAndKernings) {
  auto font = parseBitmapFont(kFont, "digits.fnt");
  ASSERT_TRUE(font) << font.error();
  EXPECT_EQ(font->face, "Digits Bold");
  EXPECT_EQ(font->size, 32);
  EXPECT_EQ(font->lineHeight, 36);
  EXPECT_EQ(font->base, 29);
  EXPECT_EQ(font->scaleW, 128);
  EXPECT_EQ(font->scaleH, 64);
  ASSERT_EQ(font->pages.size(), 2u);
  EXPECT_EQ(font->pages[0], "digits_0.png");
  EXPECT_EQ(font->pages[1], "digits 1.png");
  ASSERT_EQ(font->glyphs.size(), 2u);
  const FontGlyph& zero = font->glyphs.at(U'0');
  EXPECT_EQ(zero.x, 0);
  EXPECT_EQ(zero.width, 20);
  EXPECT_EQ(zero.height, 30);
  EXPECT_EQ(zero.xOffset, 1);
  EXPECT_EQ(zero.yOffset, -2);
  EXPECT_EQ(zero.xAdvance, 22);
  EXPECT_EQ(zero.page, 0);
  // Ids in the text are decimal code points: 20013 is 0x4E2D.
  const FontGlyph& zhong = font->glyphs.at(U'\u4E2D');
  EXPECT_EQ(zhong.x, 100);
  EXPECT_EQ(zhong.y, 30);
  EXPECT_EQ(zhong.page, 1);
  EXPECT_EQ(font->kernings.at({U'0', U'\u4E2D'}), -3);
}

struct BadFont {
  // An owning string, because rows join the shared lines below with the broken one.
  std::string text;
  const char* error;
};

class FontErrors : public testing::TestWithParam<BadFont> {};

TEST_P(FontErrors, NameTheFileAndPlace) {
  auto font = parseBitmapFont(GetParam().text, "f.fnt");
  ASSERT_FALSE(font);
  EXPECT_EQ(font.error(), GetParam().error);
}

const std::string kCommon = "common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=1\n";
const std::string kPage = "page id=0 file=\"f.png\"\n";

// A missing key is placed at column 1 of its line, a bad value at the start of its key, and an
// open quote at the quote itself. The char at x=60 with width 10 would end at 70 on a page 64
// wide. Id 1114112 is 0x110000, one past the last Unicode code point. With pages=1 the one legal
// page id is 0, hence the range 0 … 0.
INSTANTIATE_TEST_SUITE_P(
    Malformed, FontErrors,
    testing::Values(
        BadFont{"", "f.fnt: no \"common\" line"},
        BadFont{kCommon, "f.fnt:1:1: page 0 has no file"},
        BadFont{"info face=\"x\"\n" + kCommon + kPage + kCommon, "f.fnt:4:1: second \"common\" line"},
        BadFont{"common lineHeight=10 base=8 scaleW=64 pages=1\n", "f.fnt:1:1: \"common\" line lacks scaleH="},
        BadFont{"common lineHeight=10 base=8 scaleW=64 scaleH=32 pages=999\n", "f.fnt:1:49: pages must be 1 … 64"},
        BadFont{"common lineHeight=10 base=8 scaleW=100000 scaleH=32 pages=1\n",
                "f.fnt:1:29: scaleW must be 1 … 16384"},
        BadFont{kPage, "f.fnt:1:1: \"page\" before \"common\""},
        BadFont{kCommon + "page id=1 file=\"g.png\"\n", "f.fnt:2:6: id must be 0 … 0"},
        BadFont{kCommon + kPage + kPage, "f.fnt:3:1: page 0 given twice"},
        BadFont{kCommon + "page id=0\n", "f.fnt:2:1: \"page\" line lacks file="},
        BadFont{kCommon + kPage + "char id=65 x=60 y=0 width=10 height=5 xadvance=10\n",
                "f.fnt:3:1: char 65 lies outside the page"},
        BadFont{kCommon + kPage + "char id=65 x=0 y=0 width=10 height=5 xadvance=1x\n",
                "f.fnt:3:38: xadvance is not an integer: \"1x\""},
        BadFont{kCommon + kPage + "char id=65 x=0 y=0 width=1 height=1 xadvance=1 page=1\n",
                "f.fnt:3:48: page must be 0 … 0"},
        BadFont{kCommon + kPage + "char id=65 x=0 y=0 width=1 height=1 xadvance=1\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n",
                "f.fnt:4:1: char 65 given twice"},
        BadFont{kCommon + kPage + "char id=1114112 x=0 y=0 width=1 height=1 xadvance=1\n",
                "f.fnt:3:6: id must be 0 … 1114111"},
        BadFont{kCommon + kPage + "kerning first=1 second=2\n", "f.fnt:3:1: \"kerning\" line lacks amount="},
        BadFont{kCommon + kPage + "glyph id=1\n", "f.fnt:3:1: unknown line \"glyph\""},
        BadFont{kCommon + "page id=0 file=\"f.png\n", "f.fnt:2:16: unterminated quoted value"},
        BadFont{kCommon + "page id=0 file\n", "f.fnt:2:11: expected key=value"}));

}  // namespace
}  // namespace eng
