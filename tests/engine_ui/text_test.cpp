// Text labels drawn through SDL_ttf: fonts found through the asset folder's
// font map, sizes that follow the text, outline, glow and shadow pixels in
// the label's own picture, and missing fonts reported once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/ui/font_map.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "tests/engine_ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

constexpr const char* kGameFont = "ttf/DFPHaiBaoW12-GB.ttf";

bool fallbackInstalled() {
  struct stat st;
  return stat(kFallbackFont, &st) == 0;
}

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (!fallbackInstalled()) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    writeAsset("fonts.map", std::string("\n") + kGameFont + "=" + kFallbackFont + "\n");
  }

  // Pixels of the label's picture that are opaque and near the colour.
  static int countNear(const TextImage& image, Color3B color, int tolerance = 40) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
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
  EXPECT_GT(label->getContentSize().width, two.width * 3);
  EXPECT_FLOAT_EQ(label->getContentSize().height, two.height);
  label->setString("12\n34");
  EXPECT_GT(label->getContentSize().height, two.height * 1.5f);
  label->setFontSize(60);
  EXPECT_GT(label->getContentSize().height, two.height * 3);
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size::ZERO);
  EXPECT_EQ(label->getImage(), nullptr);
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
  EXPECT_EQ(countNear(*label->getImage(), {255, 0, 0}), 0);
  label->enableOutline({255, 0, 0, 255}, 3);
  const TextImage& image = *label->getImage();
  EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 6);
  const int red = countNear(image, {255, 0, 0});
  EXPECT_GT(red, 100);
  EXPECT_GT(countNear(image, {255, 255, 255}), 100) << "the white fill stays on top";
  // Walking along the middle row, every run of fill begins right after outline.
  const int y = image.height / 2;
  bool sawOutline = false;
  for (int x = 0; x < image.width; ++x) {
    const uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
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
  const int pixels = small->getImage()->width;
  director()->setFrameSize(960, 1706);  // two pixels a point
  Text* sharp = Text::create("88", kGameFont, 30);
  sharp->enableOutline({0, 0, 0, 255}, 2);
  EXPECT_NEAR(sharp->getContentSize().width, points.width, 2);
  EXPECT_NEAR(sharp->getContentSize().height, points.height, 2);
  EXPECT_NEAR(sharp->getImage()->width, 2 * pixels, 4);
}

TEST_F(TextTest, SameTextAndStyleShareOnePicture) {
  Text* a = Text::create("Go", kGameFont, 20);
  Text* b = Text::create("Go", kGameFont, 20);
  EXPECT_EQ(a->getImage(), b->getImage());
  b->setTextColor({255, 0, 0, 255});
  EXPECT_NE(a->getImage(), b->getImage());
}

TEST_F(TextTest, HugeTextIsRefusedWithAMessage) {
  Text* label = Text::create(std::string(4000, 'W'), kGameFont, 400);
  EXPECT_EQ(label->getImage(), nullptr);
  EXPECT_EQ(label->getContentSize(), Size::ZERO);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("too large"), std::string::npos) << logs[0];
}

TEST_F(TextTest, MissingFontIsReportedOnceAndFallsBack) {
  Text* a = Text::create("Hi", "ttf/NoSuchFont.ttf", 20);
  Text* b = Text::create("Ho", "ttf/NoSuchFont.ttf", 20);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("ttf/NoSuchFont.ttf"), std::string::npos) << logs[0];
  EXPECT_NE(a->getImage(), nullptr);
  EXPECT_NE(b->getImage(), nullptr);
}

TEST_F(TextTest, FontMapLinesMayNameMissingFiles) {
  writeAsset("fonts.map", "ttf/Gone.ttf=" + assetPath("nothing-here.ttf") + "\nbad line\n");
  clearCaches();
  files::setAssetRoot(assetPath("."));  // a new root reads the map again
  Text* label = Text::create("Hi", "ttf/Gone.ttf", 20);
  EXPECT_NE(label->getImage(), nullptr);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("fonts.map:2"), std::string::npos) << logs[0];
  EXPECT_NE(logs[1].find("ttf/Gone.ttf"), std::string::npos) << logs[1];
}

TEST_F(TextTest, LayoutTextRecordsCarryTheirStyle) {
  writeAsset("Label.layout.json", R"({"layout": 1, "root": {"kind": "text", "name": "Text_4", "text": "60/75",
    "font": "ttf/DFPHaiBaoW12-GB.ttf", "fontSize": 26, "textColor": "#ffee00",
    "outline": {"color": "#7d2800", "width": 2}, "shadow": {"offset": [2, -2]}}})");
  auto* label = dynamic_cast<Text*>(LayoutLoader::createNode("Label.csb"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "60/75");
  EXPECT_FLOAT_EQ(label->getFontSize(), 26);
  EXPECT_EQ(label->getTextColor(), (Color4B{255, 238, 0, 255}));
  ASSERT_TRUE(label->getImageStyle().outline.has_value());
  EXPECT_EQ(label->getImageStyle().outline->width, 2);
  ASSERT_TRUE(label->getImageStyle().shadow.has_value());
  EXPECT_GT(countNear(*label->getImage(), {0x7d, 0x28, 0x00}), 20);
  EXPECT_GT(countNear(*label->getImage(), {255, 238, 0}), 20);
}

}  // namespace
}  // namespace eng::ui::test
