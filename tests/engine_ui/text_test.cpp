// Text labels drawn through SDL_ttf: fonts found through the asset folder's
// font map, sizes that follow the text, outline, glow and shadow pixels in
// the label's own picture, and missing fonts reported once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/core/render.h"
#include "engine/services/file_utils.h"
#include "engine/ui/font_map.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "tests/engine_ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

// The name labels ask for. SetUp maps it to kFallbackFont.
constexpr const char* kGameFont = "ttf/DFPHaiBaoW12-GB.ttf";

bool fallbackInstalled() {
  struct stat st;
  return stat(kFallbackFont, &st) == 0;
}

// Writes the font map only after UiTest::SetUp has given the test its own asset folder. Where the
// fallback font is absent, GTEST_SKIP leaves SetUp early and the test body does not run.
class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (!fallbackInstalled()) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    // The empty first line must be passed over without a message: tests that expect empty logs
    // depend on it.
    writeAsset("fonts.map", std::string("\n") + kGameFont + "=" + kFallbackFont + "\n");
  }

  // Pixels of the label's picture that are opaque and near the colour.
  static int countNear(const TextImage& image, Color3B color, int tolerance = 40) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
        // The bounds are strict: for a channel of 255 and a tolerance of 40, values from 216 up
        // count. Fainter edge pixels, with an alpha of 200 or less, are left out.
        n += p[3] > 200 && std::abs(p[0] - color.r) < tolerance && std::abs(p[1] - color.g) < tolerance &&
             std::abs(p[2] - color.b) < tolerance;
      }
    return n;
  }
};

TEST_F(TextTest, ContentSizeFollowsTheText) {
  Text* label = Text::create("12", kGameFont, 30);
  const Size two = label->getContentSize();
  EXPECT_GT(two.width, 10);
  EXPECT_GT(two.height, 20);
  label->setString("12345678");
  // Eight digits are about four times as wide as two, so a factor of three leaves room for side
  // margins.
  EXPECT_GT(label->getContentSize().width, two.width * 3);
  EXPECT_FLOAT_EQ(label->getContentSize().height, two.height);
  label->setString("12\n34");
  EXPECT_GT(label->getContentSize().height, two.height * 1.5f);
  label->setFontSize(60);
  // The label still has two lines, now at twice the size: about four times the height of the first
  // text.
  EXPECT_GT(label->getContentSize().height, two.height * 3);
  // An empty text has no picture and no size at all, not even the height of one line.
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size::ZERO);
  EXPECT_EQ(label->getImage(), nullptr);
  // The message is built only when the check fails, and then logs has a first entry to show.
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(TextTest, ChineseTextRenders) {
  Text* label = Text::create("\xe7\xac\xac\xe4\xb8\x80\xe5\x85\xb3", kGameFont, 24);  // three CJK characters
  ASSERT_NE(label->getImage(), nullptr);
  EXPECT_GT(label->getContentSize().width, 3 * 18);
  EXPECT_GT(countNear(*label->getImage(), {255, 255, 255}), 20);
}

TEST_F(TextTest, OutlineDrawsItsColourAroundTheGlyphs) {
  Text* label = Text::create("88", kGameFont, 40);
  const Size plain = label->getContentSize();
  // With no red before the outline is switched on, any red counted later comes from the outline.
  EXPECT_EQ(countNear(*label->getImage(), {255, 0, 0}), 0);
  label->enableOutline({255, 0, 0, 255}, 3);
  const TextImage& image = *label->getImage();
  // Three points are added on the left and three on the right.
  EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 6);
  const int red = countNear(image, {255, 0, 0});
  EXPECT_GT(red, 100);
  EXPECT_GT(countNear(image, {255, 255, 255}), 100) << "the white fill stays on top";
  // Walking along the middle row, every run of fill begins right after outline.
  const int y = image.height / 2;
  bool sawOutline = false;
  for (int x = 0; x < image.width; ++x) {
    const uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
    // Green tells the two colours apart: red outline has almost none, white fill is full of it.
    // Blended edge pixels between the two limits count as neither.
    if (p[3] > 200 && p[0] > 200 && p[1] < 60) sawOutline = true;
    if (p[3] > 200 && p[1] > 200) {
      EXPECT_TRUE(sawOutline) << "fill at x " << x << " with no outline before it";
      break;
    }
  }
}

TEST_F(TextTest, ShadowFallsDownAndRightAndGlowSpreads) {
  Text* label = Text::create("I", kGameFont, 40);
  const Size plain = label->getContentSize();
  // The y axis points up, so an offset of -4 moves the shadow down. With no blur the picture grows
  // by exactly the offset in each direction.
  label->enableShadow({0, 0, 0, 255}, {4, -4}, 0);
  EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 4);
  EXPECT_FLOAT_EQ(label->getContentSize().height, plain.height + 4);
  const TextImage& shadowed = *label->getImage();
  EXPECT_GT(countNear(shadowed, {0, 0, 0}), 20);
  // The last opaque pixel of the picture is shadow, below and right of the fill.
  int lastX = 0, lastY = 0;
  for (int y = 0; y < shadowed.height; ++y)
    for (int x = 0; x < shadowed.width; ++x)
      if (shadowed.alphaAt(x, y) > 200) lastX = std::max(lastX, x), lastY = std::max(lastY, y);
  const uint8_t* p = &shadowed.rgba[(std::size_t(lastY) * shadowed.width + lastX) * 4];
  EXPECT_LT(p[0] + p[1] + p[2], 60);

  label->disableEffect();
  label->enableGlow({255, 127, 0, 255});
  EXPECT_GT(label->getContentSize().width, plain.width);
  EXPECT_GT(countNear(*label->getImage(), {255, 127, 0}, 60), 0);
}

TEST_F(TextTest, LargeWindowDrawsMorePixelsAtTheSamePointSize) {
  Text* small = Text::create("88", kGameFont, 30);
  small->enableOutline({0, 0, 0, 255}, 2);
  const Size points = small->getContentSize();
  // Size and pixel width are read before the frame grows, so they describe the picture at the old
  // scale. A second label is made afterwards for the comparison.
  const int pixels = small->getImage()->width;
  director()->setFrameSize(960, 1706);  // two pixels a point
  Text* sharp = Text::create("88", kGameFont, 30);
  sharp->enableOutline({0, 0, 0, 255}, 2);
  EXPECT_NEAR(sharp->getContentSize().width, points.width, 2);
  EXPECT_NEAR(sharp->getContentSize().height, points.height, 2);
  EXPECT_NEAR(sharp->getImage()->width, 2 * pixels, 4);
}

// Labels of every size and outline share one open font per file, set to
// what each asks for: a plain text drawn after others of other sizes and with
// outlines is the picture a freshly opened font gives.
TEST_F(TextTest, APictureDoesNotDependOnTheSizesAndOutlinesDrawnBeforeIt) {
  // Returns a copy of the picture, so fresh stays valid when the cache is cleared.
  auto picture = [] { return *Text::create("Ab8", kGameFont, 26)->getImage(); };
  const TextImage fresh = picture();
  // Without this the last call could get the first picture back from the cache, and the test would
  // compare it with itself.
  clearTextImageCache();
  Text::create("Ab8 wide", kGameFont, 44)->enableOutline({255, 0, 0, 255}, 3);
  Text::create("Ab8", kGameFont, 12);
  const TextImage after = picture();
  EXPECT_EQ(after.width, fresh.width);
  EXPECT_EQ(after.height, fresh.height);
  EXPECT_TRUE(after.rgba == fresh.rgba);
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(TextTest, SameTextAndStyleShareOnePicture) {
  Text* a = Text::create("Go", kGameFont, 20);
  Text* b = Text::create("Go", kGameFont, 20);
  EXPECT_EQ(a->getImage(), b->getImage());
  // A change of style must give b a picture of its own and leave the one a still shows untouched.
  b->setTextColor({255, 0, 0, 255});
  EXPECT_NE(a->getImage(), b->getImage());
}

TEST_F(TextTest, HugeTextIsRefusedWithAMessage) {
  // Even at only 100 points a letter this line would be 400,000 points wide.
  Text* label = Text::create(std::string(4000, 'W'), kGameFont, 400);
  EXPECT_EQ(label->getImage(), nullptr);
  EXPECT_EQ(label->getContentSize(), Size::ZERO);
  // Picture and size have both been asked for by now, yet the refusal is logged once.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("too large"), std::string::npos) << logs[0];
}

TEST_F(TextTest, MissingFontIsReportedOnceAndFallsBack) {
  Text* a = Text::create("Hi", "ttf/NoSuchFont.ttf", 20);
  // A different text, so b cannot simply share the picture of a: the single message is kept per
  // font, not per label.
  Text* b = Text::create("Ho", "ttf/NoSuchFont.ttf", 20);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("ttf/NoSuchFont.ttf"), std::string::npos) << logs[0];
  EXPECT_NE(a->getImage(), nullptr);
  EXPECT_NE(b->getImage(), nullptr);
}

TEST_F(TextTest, FontMapLinesMayNameMissingFiles) {
  writeAsset("fonts.map", "ttf/Gone.ttf=" + assetPath("nothing-here.ttf") + "\nbad line\n");
  clearTextImageCache();  // the fonts opened before the map changed
  files::setAssetRoot(assetPath("."));  // a new root reads the map again
  Text* label = Text::create("Hi", "ttf/Gone.ttf", 20);
  EXPECT_NE(label->getImage(), nullptr);
  // The order matters below: the map is read first and reports its bad line, then the lookup
  // reports the font.
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("fonts.map:2"), std::string::npos) << logs[0];
  EXPECT_NE(logs[1].find("ttf/Gone.ttf"), std::string::npos) << logs[1];
}

TEST_F(TextTest, LayoutTextRecordsCarryTheirStyle) {
  writeAsset("Label.layout.json", R"({"layout": 1, "root": {"kind": "text", "name": "Text_4", "text": "60/75",
    "font": "ttf/DFPHaiBaoW12-GB.ttf", "fontSize": 26, "textColor": "#ffee00",
    "outline": {"color": "#7d2800", "width": 2}, "shadow": {"offset": [2, -2]}}})");
  // The loader is asked for the .csb name and finds the record written as Label.layout.json.
  auto* label = dynamic_cast<Text*>(LayoutLoader::createNode("Label.csb"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "60/75");
  EXPECT_FLOAT_EQ(label->getFontSize(), 26);
  // The hex colour ee is 238, and a colour given without alpha is opaque.
  EXPECT_EQ(label->getTextColor(), (Color4B{255, 238, 0, 255}));
  ASSERT_TRUE(label->getImageStyle().outline.has_value());
  EXPECT_EQ(label->getImageStyle().outline->width, 2);
  ASSERT_TRUE(label->getImageStyle().shadow.has_value());
  EXPECT_GT(countNear(*label->getImage(), {0x7d, 0x28, 0x00}), 20);
  EXPECT_GT(countNear(*label->getImage(), {255, 238, 0}), 20);
}

// A long tutorial text, Chinese, with one short line of its own at the end.
constexpr const char* kTutorial = "消除三个相同的糖果就能得到分数，连续消除可以获得更多的奖励和道具。\n好";

TEST_F(TextTest, TextAreaWrapsItsTextToTheWidth) {
  std::string json;  // the text as a JSON string
  // Only the line break needs escaping, as the text has no quotes or backslashes. Going byte by
  // byte is fine: every byte of a multi-byte UTF-8 character is 128 or more and cannot equal a
  // line break.
  for (const char* p = kTutorial; *p; ++p) json += *p == '\n' ? std::string("\\n") : std::string(1, *p);
  writeAsset("Box.layout.json", std::string(R"({"layout": 1, "root": {"kind": "text", "size": [200, 300],
    "font": "ttf/DFPHaiBaoW12-GB.ttf", "fontSize": 24, "outline": {"width": 2}, "text": ")") + json + "\"}}");
  auto* box = dynamic_cast<Text*>(LayoutLoader::createNode("Box.csb"));
  ASSERT_NE(box, nullptr);
  Text* oneLine = Text::create("好", kGameFont, 24);
  oneLine->enableOutline({0, 0, 0, 255}, 2);
  const float lineHeight = oneLine->getContentSize().height;
  // The content size is the area itself, however much of it the text fills. The picture holds just
  // the text block, and dividing by its scale turns pixels into points.
  EXPECT_EQ(box->getContentSize(), Size(200, 300));
  const TextImage& image = *box->getImage();
  EXPECT_LE(image.width / image.scale, 200) << "no line wider than the area";
  EXPECT_GT(image.width / image.scale, 150) << "lines filled up to the width";
  // The first paragraph has 33 characters. At 18 points each they take 594 points, so at least
  // three lines of 200, and the explicit line makes four. The text has no spaces, so lines must
  // break between characters.
  EXPECT_GE(image.height / image.scale, 4 * lineHeight * 0.9f) << "three wrapped lines and the explicit one";

  Text* latin = Text::create("Match three candies of one colour to clear them from the board", kGameFont, 24);
  const float unwrapped = latin->getContentSize().width;
  latin->setTextAreaSize({200, 300});
  EXPECT_GT(unwrapped, 400);
  EXPECT_LE(latin->getImage()->width / latin->getImage()->scale, 200);
  // More than 400 points cannot fit on two lines of 200, so there are at least three. Asking for
  // two line heights leaves room, as lineHeight also includes an outline that this label lacks.
  EXPECT_GE(latin->getImage()->height / latin->getImage()->scale, 2 * lineHeight);
}

TEST_F(TextTest, WrappedLinesAlignAndTheBlockSitsInTheArea) {
  // Keeps the submitted quads instead of drawing them, so the placement of the label can be read
  // from their vertices.
  struct Recorder : Renderer {
    void submit(const QuadCommand& quad) override { quads.push_back(quad); }
    std::vector<QuadCommand> quads;
  };
  const struct {
    HAlign h;
    VAlign v;
  } cases[] = {{HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Center}, {HAlign::Right, VAlign::Bottom}};
  for (const auto& c : cases) {
    Text* label = Text::create(kTutorial, kGameFont, 24);
    label->setTextHorizontalAlignment(c.h);
    label->setTextVerticalAlignment(c.v);
    label->setTextAreaSize({200, 300});
    const TextImage& image = *label->getImage();
    // The last line holds one character: where its pixels lie shows the alignment.
    int left = image.width, right = 0;
    // With four or five lines the last one takes a quarter or a fifth of the height, so the bottom
    // fifth holds no pixels of the lines above.
    for (int y = image.height * 4 / 5; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.alphaAt(x, y) > 128) left = std::min(left, x), right = std::max(right, x);
    // With no pixel found, left stays at the width and right at 0, and the test stops here.
    ASSERT_LT(left, right);
    const int slack = image.width / 10;
    switch (c.h) {
      case HAlign::Left: EXPECT_LT(left, slack); break;
      case HAlign::Right: EXPECT_GT(right, image.width - slack); break;
      // Equal margins make left plus right equal the width: in a picture 190 wide, a character
      // from 84 to 106 gives 190.
      case HAlign::Center: EXPECT_NEAR(left + right, image.width, slack); break;
    }
    Recorder recorder;
    // With the identity transform the vertices stay in the label's own coordinates, where the area
    // runs from 0 to 300 upwards.
    label->draw(recorder, AffineTransform::IDENTITY);
    ASSERT_EQ(recorder.quads.size(), 1u);
    const float bottom = recorder.quads[0].vertices[0].position.y, top = recorder.quads[0].vertices[2].position.y;
    const float height = image.height / image.scale;
    EXPECT_FLOAT_EQ(top - bottom, height);
    // For a block 120 points high the bottom edge is at 180 for Top, 90 for Center and 0 for
    // Bottom.
    const float expectedBottom = c.v == VAlign::Top ? 300 - height : c.v == VAlign::Center ? (300 - height) / 2 : 0;
    EXPECT_FLOAT_EQ(bottom, expectedBottom);
  }
}

}  // namespace
}  // namespace eng::ui::test
