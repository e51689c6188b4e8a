// Widgets that show pictures from an atlas: image views, buttons, loading
// bars and their cut, nine-slice stretching, bitmap-font labels, timeline
// frame tracks, and the clip a scroll view puts around what it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/timeline.h"
#include "tests/engine_ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

// The header of a 64 × 64 PNG: enough for a texture's size (pixels are only
// decoded when drawn on a GPU).
std::string pngHeader(int width, int height) {
  // The length is passed explicitly because the text contains zero bytes; built from the bare
  // literal, the string would end at the first of them. It covers 8 signature bytes, 4 of chunk
  // length and the 4 letters IHDR.
  std::string h("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores its sizes as four bytes, highest first: 64 becomes 00 00 00 40.
  for (int v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) h.push_back(char((v >> shift) & 0xff));
  // An explicit length again, to keep the trailing zero bytes.
  h += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
  return h;
}

// Places are given in pixels from the top-left corner of the atlas. turned.png is listed as 60 ×
// 10 but stored on its side, so it covers x 50 to 60 and y 0 to 60. trim.png keeps 30 × 30 of a 40
// × 40 picture, and the offset (-5, 5) puts that part at the upper left. Some places overlap,
// which does no harm as no pixels are compared.
constexpr const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{40,20}}</string></dict>
    <key>b.png</key><dict><key>frame</key><string>{{0,20},{20,30}}</string></dict>
    <key>bar.png</key><dict><key>frame</key><string>{{0,52},{60,10}}</string></dict>
    <key>box.png</key><dict><key>frame</key><string>{{20,20},{40,40}}</string></dict>
    <key>trim.png</key><dict><key>frame</key><string>{{0,0},{30,30}}</string>
      <key>offset</key><string>{-5,5}</string><key>sourceSize</key><string>{40,40}</string></dict>
    <key>turned.png</key><dict><key>frame</key><string>{{50,0},{60,10}}</string><key>rotated</key><true/></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>ui.png</string><key>size</key><string>{64,64}</string></dict>
</dict></plist>)";

// Glyph pictures of "0", "1" and "+" on a 64 × 64 page.
constexpr const char* kFont = "info face=\"d\" size=32\n"
                              "common lineHeight=36 base=29 scaleW=64 scaleH=64 pages=1\n"
                              "page id=0 file=\"digits.png\"\n"
                              "char id=48 x=0 y=0 width=22 height=30 xoffset=1 yoffset=3 xadvance=24\n"
                              "char id=49 x=24 y=0 width=14 height=30 xoffset=3 yoffset=3 xadvance=18\n"
                              "char id=43 x=40 y=0 width=16 height=16 xoffset=0 yoffset=10 xadvance=16\n"
                              "kerning first=49 second=48 amount=-2\n";

// Takes the place of the real renderer: calls keeps the order in which drawing and clipping are
// asked for, quads keeps the geometry. A mask quad is recorded in both like an ordinary one.
struct Recorder : Renderer {
  void submit(const QuadCommand& quad) override {
    calls.push_back("quad");
    quads.push_back(quad);
  }
  void beginClip(bool inverted, float threshold) override { calls.push_back("clip"); }
  void beginClipContent() override { calls.push_back("content"); }
  void endClip() override { calls.push_back("end"); }
  std::vector<std::string> calls;
  std::vector<QuadCommand> quads;
};

class PictureWidgetsTest : public UiTest {
 protected:
  // The pictures and the font have to be written before the atlas is loaded, and the atlas loaded
  // before a test asks for a frame by name. The font's page picture lies in the font's own folder,
  // because the .fnt file names it without a path.
  void SetUp() override {
    UiTest::SetUp();
    writeAsset("ui.png", pngHeader(64, 64));
    writeAsset("ui.plist", kAtlas);
    writeAsset("ttf/digits.png", pngHeader(64, 64));
    writeAsset("ttf/shuzi_0.fnt", kFont);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist"));
  }
  static SpriteFrame* frame(const std::string& name) { return SpriteFrameCache::getInstance()->findSpriteFrame(name); }
  // Gives null when the view's renderer is not a sprite, so the tests can check for it.
  static Sprite* pictureOf(ImageView* view) { return dynamic_cast<Sprite*>(view->getRenderer()); }
};

TEST_F(PictureWidgetsTest, ImageViewTakesThePictureSize) {
  ImageView* view = ImageView::create("a.png", TextureResType::PLIST);
  EXPECT_EQ(view->getContentSize(), Size(40, 20));
  ASSERT_NE(pictureOf(view), nullptr);
  EXPECT_TRUE(pictureOf(view)->isFrameDisplayed(frame("a.png")));
  // Without nine slices a newly loaded picture sets the view's size again, here from 40 × 20 to 20
  // × 30.
  view->loadTexture("b.png", TextureResType::PLIST);
  EXPECT_EQ(view->getContentSize(), Size(20, 30));
  EXPECT_TRUE(pictureOf(view)->isFrameDisplayed(frame("b.png")));
  view->setContentSize({40, 60});  // stretched
  // b.png is 20 × 30, so filling 40 × 60 scales it by 2 both ways.
  EXPECT_FLOAT_EQ(pictureOf(view)->getScaleX(), 2);
  EXPECT_FLOAT_EQ(pictureOf(view)->getScaleY(), 2);
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(PictureWidgetsTest, ButtonShowsThePictureOfItsState) {
  // The three names are the normal, pressed and disabled pictures; the last is left empty on
  // purpose.
  Button* button = Button::create("a.png", "b.png", "", TextureResType::PLIST);
  button->setPosition(100, 100);
  startScene(button);
  EXPECT_EQ(button->getContentSize(), Size(40, 20));
  // The checks below rely on the order of the children: the normal picture first, the pressed one
  // second.
  Node* normal = button->getContentNode()->getChildren()[0];
  Node* pressed = button->getContentNode()->getChildren()[1];
  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(pressed->isVisible());
  touchDown({100, 100});
  EXPECT_FALSE(normal->isVisible());
  EXPECT_TRUE(pressed->isVisible());
  // The button keeps the 40 × 20 of its normal picture, and the pressed one is 20 wide, so it is
  // scaled by 40 / 20 = 2.
  EXPECT_FLOAT_EQ(pressed->getScaleX(), 2) << "the pressed picture fills the button";
  touchUp({100, 100});
  EXPECT_TRUE(normal->isVisible());
  button->setEnabled(false);  // no disabled picture: the normal one greyed
  EXPECT_TRUE(normal->isVisible());
  EXPECT_EQ(normal->getColor(), (Color3B{128, 128, 128}));
  button->setEnabled(true);
  // Enabling the button must undo the grey, since the same normal picture serves both states.
  EXPECT_EQ(normal->getColor(), Color3B::WHITE);
}

TEST_F(PictureWidgetsTest, LoadingBarCutsItsPictureAtThePercent) {
  struct Case {
    const char* frame;
    LoadingBar::Direction direction;
    float percent;
    float x0, x1;           // node-space edges of the quad
    Vec2 uvBottomLeft, uvTopRight;
  };
  // The size of one atlas pixel in texture coordinates, so the expected values can be written in
  // pixels.
  const float t = 1.0f / 64;
  // bar.png is 60 wide, with rows 52 to 62 of the atlas; v grows downwards, so its bottom edge is
  // at 62. RIGHT at 25 percent keeps the last 15 points, x 45 to 60. 150 percent is held to the
  // full width. For turned.png the length runs down the atlas, so the left half is rows 0 to 30.
  for (const Case c : {
           Case{"bar.png", LoadingBar::Direction::LEFT, 50, 0, 30, {0, 62 * t}, {30 * t, 52 * t}},
           Case{"bar.png", LoadingBar::Direction::RIGHT, 25, 45, 60, {45 * t, 62 * t}, {60 * t, 52 * t}},
           Case{"bar.png", LoadingBar::Direction::LEFT, 150, 0, 60, {0, 62 * t}, {60 * t, 52 * t}},
           // Stored turned clockwise: the picture's left edge runs along the top of its place.
           Case{"turned.png", LoadingBar::Direction::LEFT, 50, 0, 30, {50 * t, 0}, {60 * t, 30 * t}},
       }) {
    SCOPED_TRACE(testing::Message() << c.frame << " " << c.percent);
    LoadingBar* bar = LoadingBar::create({PictureRef::Source::Frame, c.frame}, c.percent);
    bar->setDirection(c.direction);
    // With the anchor at zero and an identity transform, the recorded vertices are in the bar's
    // own coordinates and can be compared with the edges directly.
    bar->setAnchorPoint(Vec2::ZERO);
    EXPECT_EQ(bar->getContentSize(), Size(60, 10));
    EXPECT_FLOAT_EQ(bar->getBarRect().getMinX(), c.x0);
    EXPECT_FLOAT_EQ(bar->getBarRect().getMaxX(), c.x1);
    Recorder recorder;
    bar->visit(recorder, AffineTransform::IDENTITY);
    ASSERT_EQ(recorder.quads.size(), 1u);
    const QuadCommand& q = recorder.quads[0];
    EXPECT_EQ(q.texture, frame(c.frame)->getTexture());
    // Vertex 0 is the bottom-left corner and vertex 3 the top-right one, so these two fix both the
    // place of the cut quad and the part of the texture it shows.
    EXPECT_FLOAT_EQ(q.vertices[0].position.x, c.x0);
    EXPECT_FLOAT_EQ(q.vertices[3].position.x, c.x1);
    EXPECT_FLOAT_EQ(q.vertices[3].position.y, 10);
    EXPECT_NEAR(q.vertices[0].uv.x, c.uvBottomLeft.x, 1e-6);
    EXPECT_NEAR(q.vertices[0].uv.y, c.uvBottomLeft.y, 1e-6);
    EXPECT_NEAR(q.vertices[3].uv.x, c.uvTopRight.x, 1e-6);
    EXPECT_NEAR(q.vertices[3].uv.y, c.uvTopRight.y, 1e-6);
  }
  LoadingBar* empty = LoadingBar::create({PictureRef::Source::Frame, "bar.png"}, 0);
  Recorder recorder;
  empty->visit(recorder, AffineTransform::IDENTITY);
  // At zero percent no quad is submitted at all, not even one without width.
  EXPECT_TRUE(recorder.quads.empty());
}

// A drawn quad as the rectangle it covers (node space, y up) and the
// rectangle of texture pixels it shows (from its top-left corner's uv to its
// bottom-right's, so a turned picture shows as turned).
struct Slice {
  Rect at;
  Vec2 pixelTopLeft, pixelBottomRight;
  // Compares member by member with plain equality, without a tolerance, so the expected numbers
  // have to come out exactly.
  bool operator==(const Slice&) const = default;
};

std::vector<Slice> slices(const std::vector<QuadCommand>& quads) {
  std::vector<Slice> out;
  for (const QuadCommand& q : quads) {
    const Vec2 low = q.vertices[0].position, high = q.vertices[3].position;
    // Vertex 2 is the top-left corner and vertex 1 the bottom-right one. Multiplying by 64, the
    // atlas size, turns texture coordinates back into pixels; as a power of two it adds no
    // rounding of its own.
    out.push_back({Rect(low.x, low.y, high.x - low.x, high.y - low.y), q.vertices[2].uv * 64, q.vertices[1].uv * 64});
  }
  return out;
}

TEST_F(PictureWidgetsTest, NineSlicesKeepTheCornersOfAStretchedPicture) {
  // box.png: 40 × 40 at (20, 20) of the atlas; the middle 20 × 20 stretches.
  ImageView* view = ImageView::create("box.png", TextureResType::PLIST);
  view->setScale9Enabled(true);
  // The rectangle gives the stretchable middle as x, y, width and height within the picture: 10 to
  // 30 both ways, which leaves caps of 10 on the four sides.
  view->setCapInsets({10, 10, 20, 20});
  view->setContentSize({200, 100});
  view->setAnchorPoint(Vec2::ZERO);
  Recorder recorder;
  view->visit(recorder, AffineTransform::IDENTITY);
  // The slices come row by row from the top, left to right. With caps of 10 in a 200 × 100 box the
  // middle is 180 × 80. Places count y upwards and pixels count it downwards, so the top row sits
  // at y 90 and shows pixel rows 20 to 30.
  const std::vector<Slice> expected = {
      {{0, 90, 10, 10}, {20, 20}, {30, 30}},   {{10, 90, 180, 10}, {30, 20}, {50, 30}},
      {{190, 90, 10, 10}, {50, 20}, {60, 30}}, {{0, 10, 10, 80}, {20, 30}, {30, 50}},
      {{10, 10, 180, 80}, {30, 30}, {50, 50}}, {{190, 10, 10, 80}, {50, 30}, {60, 50}},
      {{0, 0, 10, 10}, {20, 50}, {30, 60}},    {{10, 0, 180, 10}, {30, 50}, {50, 60}},
      {{190, 0, 10, 10}, {50, 50}, {60, 60}},
  };
  EXPECT_EQ(slices(recorder.quads), expected);
  for (const QuadCommand& q : recorder.quads) EXPECT_EQ(q.texture, frame("box.png")->getTexture());

  view->setScale9Enabled(false);  // back to one stretched quad
  recorder.quads.clear();
  view->visit(recorder, AffineTransform::IDENTITY);
  EXPECT_EQ(slices(recorder.quads), (std::vector<Slice>{{{0, 0, 200, 100}, {20, 20}, {60, 60}}}));

  // With nine slices on, a new picture keeps the view's size, once it has one.
  view->setScale9Enabled(true);
  view->loadTexture("a.png", TextureResType::PLIST);
  // a.png is 40 × 20, yet the size set earlier stays: with nine slices on, the box belongs to the
  // layout and not to the picture.
  EXPECT_EQ(view->getContentSize(), Size(200, 100));
  ImageView* fresh = ImageView::create();
  fresh->setScale9Enabled(true);
  fresh->loadTexture("box.png", TextureResType::PLIST);
  // This view had no size yet, so it takes that of the picture; otherwise it would stay empty.
  EXPECT_EQ(fresh->getContentSize(), Size(40, 40));
}

TEST_F(PictureWidgetsTest, NineSlicesOfSmallBoxesAndTurnedPictures) {
  struct Case {
    const char* name;
    const char* frame;
    Rect insets;
    Size box;
    std::size_t quads;
    Slice first;  // the picture's top-left corner
  };
  // The count shows which slices are dropped. The narrow box loses its middle column, leaving 2
  // columns by 3 rows, 6 quads; its shrunken caps still show their full 10 pixels, squeezed into 5
  // points. The trimmed picture has nothing stored from 30 to 40, leaving 2 × 2 = 4. In the turned
  // one, going right in the picture means going down in the atlas, so a 10 × 2 corner covers 2 ×
  // 10 pixels.
  for (const Case& c : {
           // Narrower than its two 10-point caps: they shrink to 5, the middle goes.
           Case{"narrow", "box.png", {10, 10, 20, 20}, {10, 100}, 6, {{0, 90, 5, 10}, {20, 20}, {30, 30}}},
           // turned.png is 60 × 10, stored turned clockwise at (50, 0): its top-left
           // corner lies at the top-right of its place in the atlas.
           Case{"turned", "turned.png", {10, 2, 40, 6}, {120, 20}, 9, {{0, 18, 10, 2}, {60, 0}, {58, 10}}},
           // trim.png is 40 × 40 with only its top-left 30 × 30 stored: the slices
           // of the right column and the bottom row hold nothing.
           Case{"trimmed", "trim.png", {10, 10, 20, 20}, {200, 100}, 4, {{0, 90, 10, 10}, {0, 0}, {10, 10}}},
           // A zero rectangle stretches the whole picture.
           Case{"whole", "box.png", {}, {80, 60}, 1, {{0, 0, 80, 60}, {20, 20}, {60, 60}}},
       }) {
    SCOPED_TRACE(c.name);
    ImageView* view = ImageView::create(c.frame, TextureResType::PLIST);
    view->setScale9Enabled(true);
    view->setCapInsets(c.insets);
    view->setContentSize(c.box);
    view->setAnchorPoint(Vec2::ZERO);
    Recorder recorder;
    view->visit(recorder, AffineTransform::IDENTITY);
    // Stops the case on a wrong count, so that the first slice read below exists.
    ASSERT_EQ(recorder.quads.size(), c.quads);
    EXPECT_EQ(slices(recorder.quads)[0], c.first);
  }
}

TEST_F(PictureWidgetsTest, LayoutCapInsetsStretchButtonsAndImagesByNineSlices) {
  // The line breaks in this text matter: the message checked at the end names the line and column
  // where the "TooWide" object begins.
  writeAsset("Frames.layout.json", R"({"layout": 1, "root": {"kind": "node", "children": [
    {"kind": "button", "name": "Wide", "normal": "a.png", "pressed": "b.png", "size": [180, 60],
     "capInsets": [5, 5, 10, 10], "anchor": [0, 0]},
    {"kind": "image", "name": "Box", "picture": "box.png", "size": [200, 100], "capInsets": [10, 10, 20, 20]},
    {"kind": "image", "name": "TooWide", "picture": "box.png", "size": [200, 100],
     "capInsets": [10, 10, 50, 20]}]}})");
  Node* root = LayoutLoader::createNode("Frames.csb");
  ASSERT_NE(root, nullptr);
  auto* button = dynamic_cast<Button*>(root->getChildByName("Wide"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isScale9Enabled());
  EXPECT_EQ(button->getContentSize(), Size(180, 60));
  Recorder recorder;
  button->visit(recorder, AffineTransform::IDENTITY);
  // The pressed picture is hidden, so it adds no quads of its own to the nine.
  ASSERT_EQ(recorder.quads.size(), 9u) << "the normal picture only";
  // a.png is 40 × 20: caps of 5 on the left, top and bottom, 40 - 15 = 25 on the right.
  EXPECT_EQ(slices(recorder.quads)[0].at, Rect(0, 55, 5, 5));
  // The middle is what the caps leave over: 180 - 5 - 25 = 150 wide and 60 - 5 - 5 = 50 high.
  EXPECT_EQ(slices(recorder.quads)[4].at, Rect(5, 5, 150, 50));
  // Caps keep their picture size even when they are unequal: the right one is 25 wide and so
  // begins at 180 - 25 = 155.
  EXPECT_EQ(slices(recorder.quads)[8].at, Rect(155, 0, 25, 5));

  EXPECT_TRUE(dynamic_cast<ImageView*>(root->getChildByName("Box"))->isScale9Enabled());
  // Insets reaching outside the 40 × 40 picture are refused, naming the file and place.
  EXPECT_FALSE(dynamic_cast<ImageView*>(root->getChildByName("TooWide"))->isScale9Enabled());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Frames.layout.json:5:5"), std::string::npos) << logs[0];
  EXPECT_NE(logs[0].find("\"box.png\" (40 x 40)"), std::string::npos) << logs[0];
}

TEST_F(PictureWidgetsTest, BitmapFontLabelLaysOutGlyphs) {
  TextBMFont* label = TextBMFont::create("+10", "ttf/shuzi_0.fnt");
  ASSERT_EQ(label->getGlyphs().size(), 3u);
  // "+" 16, "1" 18, then "0" pulled 2 closer: 16 + 18 - 2 + 24.
  EXPECT_EQ(label->getContentSize(), Size(56, 36));
  const Rect& one = label->getGlyphs()[1].rect;
  // The pen stands at 16 after "+", and the glyph's xoffset adds 3. Its yoffset counts down from
  // the top of the line, while the rectangle counts up from the bottom: 36 - 3 - 30 = 3.
  EXPECT_EQ(one, Rect(16 + 3, 36 - 3 - 30, 14, 30));
  // The kerning pair moves the pen back by 2 before "0" is placed, and then its xoffset of 1 is
  // added: 33.
  EXPECT_EQ(label->getGlyphs()[2].rect.getMinX(), 16 + 18 - 2 + 1);
  // The "1" begins at pixel 24 of the 64-wide page.
  EXPECT_FLOAT_EQ(label->getGlyphs()[1].uv.getMinX(), 24.0f / 64);

  label->setString("1?1");  // a character the font lacks is skipped
  EXPECT_EQ(label->getGlyphs().size(), 2u);
  // The missing character takes up no room either: two advances of 18 make 36.
  EXPECT_EQ(label->getContentSize(), Size(36, 36));
  label->setString("1\n10");
  // The width is that of the longest line, "10" with 18 - 2 + 24 = 40; the height is two lines of
  // 36.
  EXPECT_EQ(label->getContentSize(), Size(40, 72));
  EXPECT_FLOAT_EQ(label->getGlyphs()[0].rect.getMinY(), 72 - 3 - 30);
  // The line break leaves no glyph behind, so index 1 is already the first character of the second
  // line.
  EXPECT_FLOAT_EQ(label->getGlyphs()[1].rect.getMinY(), 36 - 3 - 30);

  Recorder recorder;
  label->visit(recorder, AffineTransform::IDENTITY);
  EXPECT_EQ(recorder.quads.size(), 3u);
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(PictureWidgetsTest, MissingBitmapFontIsReportedAndShowsNothing) {
  TextBMFont* label = TextBMFont::create("12", "ttf/none.fnt");
  EXPECT_TRUE(label->getGlyphs().empty());
  // Without a font there is no line height, so the label has no size at all, even though it has
  // text.
  EXPECT_EQ(label->getContentSize(), Size::ZERO);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("ttf/none.fnt"), std::string::npos);
}

TEST_F(PictureWidgetsTest, FrameTracksSwitchPictures) {
  writeAsset("Blink.layout.json", R"({"layout": 1,
    "root": {"kind": "node", "children": [
      {"kind": "sprite", "name": "Eye", "picture": "a.png"},
      {"kind": "image", "name": "Lid", "picture": "a.png"}]},
    "timeline": {"duration": 20, "tracks": [
      {"node": "Eye", "property": "frame", "keys": [{"frame": 0, "value": "a.png"}, {"frame": 10, "value": "b.png"}]},
      {"node": "Lid", "property": "frame", "keys": [{"frame": 0, "value": "a.png"}, {"frame": 15, "value": "b.png"}]}]}})");
  Node* root = LayoutLoader::createNode("Blink.csb");
  ASSERT_NE(root, nullptr);
  Timeline* timeline = LayoutLoader::createTimeline("Blink.csb");
  // The track names are looked up below the node that runs the timeline, so it has to run on the
  // root holding "Eye" and "Lid".
  root->runAction(timeline);
  startScene(root);
  auto* eye = dynamic_cast<Sprite*>(root->getChildByName("Eye"));
  auto* lid = dynamic_cast<ImageView*>(root->getChildByName("Lid"));
  ASSERT_NE(eye, nullptr);
  ASSERT_NE(lid, nullptr);
  timeline->gotoFrameAndPlay(0, false);
  frames(9);
  // Pictures are not blended between keys: the first one holds through frame 9 and changes on
  // frame 10 exactly.
  EXPECT_TRUE(eye->isFrameDisplayed(frame("a.png")));
  frames(1);
  EXPECT_TRUE(eye->isFrameDisplayed(frame("b.png")));
  // The two tracks keep their own times. At frame 10 the lid still has the size of a.png, as its
  // key comes at 15.
  EXPECT_EQ(lid->getContentSize(), Size(40, 20));
  frames(5);
  // Switching the frame of an image view goes on to resize it, so the size follows the picture to
  // 20 × 30.
  EXPECT_EQ(lid->getContentSize(), Size(20, 30));
  EXPECT_TRUE(pictureOf(lid)->isFrameDisplayed(frame("b.png")));
}

TEST_F(PictureWidgetsTest, ScrollViewClipsWhatItShowsToItsFrame) {
  ScrollView* view = ScrollView::create();
  view->setContentSize({100, 50});
  view->setInnerContainerSize({100, 200});
  view->setPosition(10, 20);
  view->addChild(ImageView::create("a.png", TextureResType::PLIST));
  Recorder recorder;
  view->visit(recorder, AffineTransform::IDENTITY);
  // The order is what makes the clip work: the mask quad is drawn between "clip" and "content",
  // the picture between "content" and "end".
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"clip", "quad", "content", "quad", "end"}));
  // This refers into the recorder's vector, which the next visit may reallocate, so it must not be
  // used after that.
  const QuadCommand& mask = recorder.quads[0];
  EXPECT_EQ(mask.vertices[0].position, Vec2(10, 20));
  // The mask covers the visible frame and not the inner container: (10 + 100, 20 + 50), where the
  // container's height of 200 would reach y 220.
  EXPECT_EQ(mask.vertices[3].position, Vec2(110, 70));

  view->setClippingEnabled(false);
  recorder.calls.clear();
  view->visit(recorder, AffineTransform::IDENTITY);
  // With clipping off the mask quad goes as well, and just the picture is left. The quads were not
  // cleared, so only the calls count here.
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"quad"});
}

}  // namespace
}  // namespace eng::ui::test
