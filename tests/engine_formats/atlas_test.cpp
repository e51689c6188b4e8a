/*
 * Feeds small property lists to parseAtlas and checks the atlas or the error that comes back. The
 * first tests read the formats 2, 1 and 0 and look at the values filled in for absent keys. The
 * others check that error lines stay short and printable, and that each malformed input gives
 * exactly the expected message. The helpers wrap a body in the same outer tags on a single line,
 * so the columns in the expected errors depend on the length of those tags.
 */
#include "engine/formats/atlas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/formats/text_position.h"

namespace eng {
namespace {

// The opening tags take 27 characters, so the root dict is at column 22 and the body starts at
// column 28. A change here shifts the columns expected further down.
std::string plist(const std::string& body) { return "<plist version=\"1.0\"><dict>" + body + "</dict></plist>"; }

// The texture size of 256 x 128 is also the limit that frames are checked against, so the cases
// with frames outside the texture rely on it.
const std::string kMeta2 =
    "<key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>ui.png</string>"
    "<key>realTextureFileName</key><string>ui-real.png</string>"
    "<key>size</key><string>{256, 128}</string></dict>";

// Frame a gives every key, so nothing has to be derived. Frame b has spaces inside its braces and
// leaves out the offset and the source keys.
TEST(Atlas, ReadsFormat2FramesAndMetadata) {
  auto atlas = parseAtlas(plist("<key>frames</key><dict>"
                                "<key>a.png</key><dict>"
                                "<key>frame</key><string>{{2,4},{30,20}}</string>"
                                "<key>offset</key><string>{1,-2}</string>"
                                "<key>rotated</key><false/>"
                                "<key>sourceColorRect</key><string>{{3,6},{30,20}}</string>"
                                "<key>sourceSize</key><string>{34,28}</string></dict>"
                                "<key>b.png</key><dict>"
                                "<key>frame</key><string>{ { 200 , 0 } , { 100 , 50 } }</string>"
                                "<key>rotated</key><true/></dict>"
                                "</dict>" +
                                kMeta2),
                          "ui.plist");
  ASSERT_TRUE(atlas) << atlas.error();
  EXPECT_EQ(atlas->format, 2);
  EXPECT_EQ(atlas->textureFileName, "ui.png");
  EXPECT_EQ(atlas->realTextureFileName, "ui-real.png");
  EXPECT_EQ(atlas->textureSize, (Size2F{256, 128}));
  ASSERT_EQ(atlas->frames.size(), 2u);
  const AtlasFrame& a = atlas->frames.at("a.png");
  EXPECT_EQ(a.rect, (Rect2F{2, 4, 30, 20}));
  EXPECT_EQ(a.offset, (Point2F{1, -2}));
  EXPECT_FALSE(a.rotated);
  EXPECT_EQ(a.sourceColorRect, (Rect2F{3, 6, 30, 20}));
  EXPECT_EQ(a.sourceSize, (Size2F{34, 28}));
  // A rotated 100 × 50 frame takes 50 × 100 in the texture; absent keys take
  // their defaults (no offset, untrimmed).
  const AtlasFrame& b = atlas->frames.at("b.png");
  EXPECT_TRUE(b.rotated);
  // The rect keeps the unrotated size. In the texture the frame runs from x 200 to 250, within the
  // 256 available; unrotated it would reach 300 and be refused.
  EXPECT_EQ(b.rect, (Rect2F{200, 0, 100, 50}));
  EXPECT_EQ(b.offset, (Point2F{0, 0}));
  // Without the source keys the frame counts as untrimmed: the source size is that of the frame,
  // and the colour rect covers it from (0, 0).
  EXPECT_EQ(b.sourceSize, (Size2F{100, 50}));
  EXPECT_EQ(b.sourceColorRect, (Rect2F{0, 0, 100, 50}));
}

// The colour rect is absent and follows from the sizes and the offset: x is (14 - 10) / 2 + 1 = 3,
// and y is (12 - 8) / 2 - 1 = 1.
TEST(Atlas, ReadsFormat1AndDerivesTheColorRect) {
  auto atlas = parseAtlas(plist("<key>frames</key><dict><key>f</key><dict>"
                                "<key>frame</key><string>{{0,0},{10,8}}</string>"
                                "<key>offset</key><string>{1,1}</string>"
                                "<key>sourceSize</key><string>{14,12}</string></dict></dict>"
                                "<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"),
                          "one.plist");
  ASSERT_TRUE(atlas) << atlas.error();
  const AtlasFrame& f = atlas->frames.at("f");
  EXPECT_EQ(f.sourceSize, (Size2F{14, 12}));
  // Trimmed centre 1 right and 1 up of the untrimmed centre; y of the rect counts down.
  EXPECT_EQ(f.sourceColorRect, (Rect2F{3, 1, 10, 8}));
}

// There is no metadata at all, so the format falls back to 0 and the texture name stays empty.
// Integers and reals are both accepted as numbers.
TEST(Atlas, ReadsFormat0NumberKeys) {
  auto atlas = parseAtlas(plist("<key>frames</key><dict><key>f</key><dict>"
                                "<key>x</key><integer>5</integer><key>y</key><integer>6</integer>"
                                "<key>width</key><integer>7</integer><key>height</key><real>8.5</real>"
                                "<key>offsetX</key><real>0.5</real><key>offsetY</key><integer>-1</integer>"
                                "<key>originalWidth</key><integer>9</integer>"
                                "<key>originalHeight</key><integer>10</integer></dict></dict>"),
                          "zero.plist");
  ASSERT_TRUE(atlas) << atlas.error();
  EXPECT_EQ(atlas->format, 0);
  EXPECT_TRUE(atlas->textureFileName.empty());
  const AtlasFrame& f = atlas->frames.at("f");
  EXPECT_EQ(f.rect, (Rect2F{5, 6, 7, 8.5f}));
  EXPECT_EQ(f.offset, (Point2F{0.5f, -1}));
  EXPECT_EQ(f.sourceSize, (Size2F{9, 10}));
}

// Names and values are cut by what the message shows: a byte escaped as
// \x00 counts four times, and a cut never ends inside a UTF-8 character.
TEST(Atlas, ErrorLinesStayShortWhateverTheFrameNames) {
  // Built with a count, because a literal would end at its first zero byte. As key and as value,
  // 300 bytes escaped to four characters each would make 2400 without a cut.
  const std::string nuls(300, '\0');
  auto atlas = parseAtlas(plist("<key>frames</key><dict><key>" + nuls + "</key><dict><key>frame</key><string>" + nuls +
                                "</string></dict></dict>" + kMeta2),
                          "ui.plist");
  ASSERT_FALSE(atlas);
  const std::string& error = atlas.error();
  EXPECT_LT(error.size(), 512u) << error;
  // The zero bytes themselves must not reach the message, only their escaped form.
  EXPECT_EQ(error.find('\0'), std::string::npos);
  EXPECT_NE(error.find("frames/\\x00\\x00"), std::string::npos) << error;

  struct Case {
    std::string text, shown;
  };
  std::string e30, e29;
  for (int i = 0; i < 30; ++i) e30 += "\u00e9";
  // Each of these characters takes two bytes in UTF-8, so dropping two bytes leaves 29 whole
  // characters.
  e29 = e30.substr(2);
  // The limit is 60 bytes as shown, and the ellipsis comes on top of it. Fifteen escapes of four
  // characters fill it exactly, so 15 of the 20 control bytes remain. In the last case "a" and 29
  // characters make 59 bytes; one more would end at 61, so the cut falls before it.
  const Case cases[] = {
      {std::string(60, 'a'), std::string(60, 'a')},
      {std::string(61, 'a'), std::string(60, 'a') + "\u2026"},
      {std::string(20, '\1'), [] {
         std::string s;
         for (int i = 0; i < 15; ++i) s += "\\x01";
         return s + "\u2026";
       }()},
      {e30, e30},
      {"a" + e30, "a" + e29 + "\u2026"},
  };
  for (const Case& c : cases) EXPECT_EQ(clipped(c.text, 60), c.shown) << c.text;
}

// One malformed input with the complete message expected for it.
struct BadAtlas {
  std::string text;
  const char* error;
};

class AtlasErrors : public testing::TestWithParam<BadAtlas> {};

// Compares the whole line: file, line and column, path of keys, and the problem. A change of
// wording or of position therefore fails the test too.
TEST_P(AtlasErrors, NameTheFileKeyPathAndPlace) {
  auto atlas = parseAtlas(GetParam().text, "ui.plist");
  ASSERT_FALSE(atlas);
  EXPECT_EQ(atlas.error(), GetParam().error);
}

// Wraps the body as the only frame, x.png. Its dict stands at column 67 and the body starts at
// column 73, so the value after a leading "frame" key is at column 89.
std::string frame2(const std::string& body) {
  return plist("<key>frames</key><dict><key>x.png</key><dict>" + body + "</dict></dict>" + kMeta2);
}

// A bad value is reported at the value itself, while a missing key or a frame outside the texture
// is reported at the dict that holds it. The rotated 50 x 100 frame takes 100 x 50 in the texture
// and would reach x 300; the one at x 250 with width 10 would reach 260, both beyond 256. The size
// of 1e9 is refused by the coordinate limit before the texture is considered.
INSTANTIATE_TEST_SUITE_P(
    Malformed, AtlasErrors,
    testing::Values(
        BadAtlas{"<plist><array/></plist>", "ui.plist:1:8: (root): expected dict, found array"},
        BadAtlas{plist(""), "ui.plist:1:22: (root): missing \"frames\""},
        BadAtlas{plist("<key>frames</key><array/>"), "ui.plist:1:45: frames: expected dict, found array"},
        BadAtlas{frame2("<key>frame</key><string>{{0,0},{10}}</string>"),
                 "ui.plist:1:89: frames/x.png/frame: expected \"{{x,y},{w,h}}\", found \"{{0,0},{10}}\""},
        BadAtlas{frame2("<key>frame</key><string>{{0,0},{1e9,1}}</string>"),
                 "ui.plist:1:89: frames/x.png/frame: coordinate beyond 16384"},
        BadAtlas{frame2("<key>frame</key><string>{{0,0},{-1,1}}</string>"),
                 "ui.plist:1:89: frames/x.png/frame: negative size"},
        BadAtlas{frame2("<key>offset</key><string>{0,0}</string>"), "ui.plist:1:67: frames/x.png: missing \"frame\""},
        BadAtlas{frame2("<key>frame</key><integer>3</integer>"),
                 "ui.plist:1:89: frames/x.png/frame: expected string, found integer"},
        BadAtlas{frame2("<key>frame</key><string>{{0,0},{1,1}}</string><key>rotated</key><string>yes</string>"),
                 "ui.plist:1:137: frames/x.png/rotated: expected bool, found string"},
        BadAtlas{frame2("<key>frame</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>{a,1}</string>"),
                 "ui.plist:1:140: frames/x.png/sourceSize: expected \"{w,h}\", found \"{a,1}\""},
        // 100 × 50 fits at x 200 of a 256-wide texture only unrotated.
        BadAtlas{frame2("<key>frame</key><string>{{200,0},{50,100}}</string><key>rotated</key><true/>"),
                 "ui.plist:1:67: frames/x.png: frame lies outside the texture"},
        BadAtlas{frame2("<key>frame</key><string>{{250,0},{10,10}}</string>"),
                 "ui.plist:1:67: frames/x.png: frame lies outside the texture"},
        BadAtlas{plist("<key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>3</integer>"
                       "</dict>"),
                 "ui.plist:1:94: metadata/format: unsupported atlas format 3"},
        BadAtlas{plist("<key>frames</key><dict><key>f</key><dict><key>x</key><string>5</string></dict></dict>"),
                 "ui.plist:1:81: frames/f/x: expected a number, found string"}));

}  // namespace
}  // namespace eng
