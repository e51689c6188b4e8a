/*
 * Tests the layout reader, which turns a JSON scene into a tree of node descriptions. One large
 * scene covers the node kinds and their fields, a minimal one covers the defaults, a table covers
 * the errors, and generated texts probe the depth and count limits. A node holds the common fields
 * itself, while the fields of its kind sit in the variant called detail. The large scene and its
 * checks are tied by child index and by line number, so the two must be edited together.
 */
#include "engine/formats/layout_doc.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

constexpr const char* kScene = R"({
  "layout": 1,
  "root": {
    "kind": "node", "name": "MainScene", "customClass": "KLMapManager", "size": [480, 853],
    "children": [
      {"kind": "sprite", "name": "bg", "position": [240, 427], "picture": {"file": "P_main_BG01.jpg"}, "z": -1},
      {"kind": "image", "name": "Icon", "picture": "I_normal_jinbi.png", "scale": [0.5, 0.75], "rotation": 30,
       "touchEnabled": true, "opacity": 128, "color": "#ff8000", "tag": 1001, "anchor": [0, 1], "visible": false,
       "callback": {"kind": "Touch", "name": "ClickMagicDoorBtn"}},
      {"kind": "button", "name": "Btn_Menu", "normal": "btn_n.png", "pressed": {"frame": "btn_p.png"},
       "disabled": {"file": "btn_d.png"}, "enabled": false, "bright": false, "capInsets": [12, 10, 16.5, 0],
       "title": {"text": "Menu", "font": "fonts/round.ttf", "fontSize": 24, "color": "#ffffffcc",
                 "outline": {"color": "#402000", "width": 2}},
       "callback": {"kind": "Click", "name": "ClickSomeBtn"}},
      {"kind": "text", "name": "Text_TiLi", "text": "25", "font": "fonts/round.ttf", "fontSize": 18,
       "textColor": "#fff0a0", "hAlign": "center", "vAlign": "bottom", "size": [100, 30],
       "shadow": {"color": "#00000080", "offset": [1, -1], "blur": 2}, "glow": {"color": "#ffcc00"}},
      {"kind": "bmtext", "name": "BitmapFontLabel_2", "text": "x3", "font": "digits.fnt"},
      {"kind": "loadingbar", "name": "Bar", "picture": "bar.png", "percent": 40, "direction": "rightToLeft"},
      {"kind": "scrollview", "name": "ScrollView_Map", "size": [480, 853], "innerSize": [100, 4265],
       "bounce": false, "direction": "vertical", "children": [
         {"kind": "panel", "name": "Panel_121", "size": [480, 4265], "clipping": true, "background": "#10203040"}
      ]},
      {"kind": "particle", "name": "Stars", "file": "stars.plist"},
      {"kind": "layout", "name": "ProjectNode_3", "file": "GameCsd/MainUI_MainUiBtn.csb", "rotation": [0, -180]},
      {"kind": "layer", "name": "Layer"}
    ]
  }
})";

TEST(LayoutDoc, ReadsEveryNodeKindAndField) {
  auto parsed = parseLayoutDoc(kScene, "MainScene.layout.json");
  ASSERT_TRUE(parsed) << parsed.error();
  const NodeDesc& root = parsed->root;
  EXPECT_FALSE(parsed->timeline);
  EXPECT_EQ(root.kind, NodeKind::Node);
  EXPECT_EQ(root.name, "MainScene");
  EXPECT_EQ(root.customClass, "KLMapManager");
  EXPECT_EQ(root.size, (Size2F{480, 853}));
  // The scene gives the root no anchor: a plain node defaults to its corner, whereas the sprite
  // below defaults to its centre.
  EXPECT_EQ(root.anchor, (Point2F{0, 0}));
  // A node without a tag gets -1.
  EXPECT_EQ(root.tag, -1);
  EXPECT_EQ(root.sourcePosition.line, 3);
  // Stops the test here on a wrong count, since the checks below index children up to 9.
  ASSERT_EQ(root.children.size(), 10u);

  const NodeDesc& bg = root.children[0];
  EXPECT_EQ(bg.kind, NodeKind::Sprite);
  EXPECT_EQ(bg.position, (Point2F{240, 427}));
  EXPECT_EQ(bg.anchor, (Point2F{0.5f, 0.5f}));
  EXPECT_EQ(bg.zOrder, -1);
  // Size is optional and stays unset when the file leaves it out, so an absent size can be told
  // from a zero one.
  EXPECT_FALSE(bg.size);
  // std::get throws when the variant holds another type, so these reads also check that the kind
  // chose the right detail.
  EXPECT_EQ(std::get<SpriteDesc>(bg.detail).picture, (PictureRef{PictureRef::Source::File, "P_main_BG01.jpg"}));
  // A node's position is that of its opening brace: six spaces of indent put it at column 7.
  EXPECT_EQ(bg.sourcePosition.line, 6);
  EXPECT_EQ(bg.sourcePosition.column, 7);

  const NodeDesc& icon = root.children[1];
  // A bare string names a frame; the object form with a file key, as in bg, names a file.
  EXPECT_EQ(std::get<ImageDesc>(icon.detail).picture, (PictureRef{PictureRef::Source::Frame, "I_normal_jinbi.png"}));
  EXPECT_EQ(icon.scale, (Point2F{0.5f, 0.75f}));
  // A single number sets both axes; the pair form is checked on the nested layout further down.
  EXPECT_EQ(icon.rotation, (Point2F{30, 30}));
  EXPECT_TRUE(icon.touchEnabled);
  EXPECT_EQ(icon.opacity, 128);
  // The node colour carries no opacity: alpha stays 255 although this node has opacity 128.
  EXPECT_EQ(icon.color, (Rgba8{255, 128, 0, 255}));
  EXPECT_EQ(icon.tag, 1001);
  EXPECT_EQ(icon.anchor, (Point2F{0, 1}));
  EXPECT_FALSE(icon.visible);
  ASSERT_TRUE(icon.callback);
  EXPECT_EQ(icon.callback->kind, CallbackKind::Touch);
  EXPECT_EQ(icon.callback->name, "ClickMagicDoorBtn");
  EXPECT_FALSE(root.children[0].callback);

  const NodeDesc& menu = root.children[2];
  EXPECT_TRUE(menu.touchEnabled);  // buttons by default
  const auto& button = std::get<ButtonDesc>(menu.detail);
  // The three pictures use the three spellings: bare string, frame object and file object. The
  // first two must give the same kind of reference.
  EXPECT_EQ(button.normal, (PictureRef{PictureRef::Source::Frame, "btn_n.png"}));
  EXPECT_EQ(button.pressed, (PictureRef{PictureRef::Source::Frame, "btn_p.png"}));
  EXPECT_EQ(button.disabled, (PictureRef{PictureRef::Source::File, "btn_d.png"}));
  // Enabled and bright are separate from the node's touchEnabled, which stays true here although
  // the button is disabled.
  EXPECT_FALSE(button.enabled);
  EXPECT_FALSE(button.bright);
  // The order is x, y, width, height. Fractions and a zero extent are accepted.
  EXPECT_EQ(button.capInsets, (Rect2F{12, 10, 16.5f, 0}));
  // The image was given no insets, and they stay unset instead of becoming an empty rectangle.
  EXPECT_FALSE(std::get<ImageDesc>(icon.detail).capInsets);
  EXPECT_EQ(button.title, "Menu");
  EXPECT_EQ(button.titleStyle.font, "fonts/round.ttf");
  EXPECT_EQ(button.titleStyle.fontSize, 24);
  // Title colours may carry alpha as a fourth pair of digits: cc is 12 * 16 + 12 = 204. With six
  // digits, as in the outline, alpha is 255.
  EXPECT_EQ(button.titleStyle.color, (Rgba8{255, 255, 255, 204}));
  ASSERT_TRUE(button.titleStyle.outline);
  EXPECT_EQ(button.titleStyle.outline->color, (Rgba8{0x40, 0x20, 0, 255}));
  EXPECT_EQ(button.titleStyle.outline->width, 2);
  // Outline, shadow and glow are independent options: giving one leaves the others unset.
  EXPECT_FALSE(button.titleStyle.shadow);
  ASSERT_TRUE(menu.callback);
  EXPECT_EQ(menu.callback->kind, CallbackKind::Click);
  EXPECT_EQ(menu.callback->name, "ClickSomeBtn");

  const auto& text = std::get<TextDesc>(root.children[3].detail);
  EXPECT_EQ(text.text, "25");
  EXPECT_EQ(text.style.fontSize, 18);
  EXPECT_EQ(text.style.color, (Rgba8{0xff, 0xf0, 0xa0, 255}));
  EXPECT_EQ(text.hAlign, HAlign::Center);
  EXPECT_EQ(text.vAlign, VAlign::Bottom);
  // A text node's size is the common node field, not part of its TextDesc.
  EXPECT_EQ(root.children[3].size, (Size2F{100, 30}));
  ASSERT_TRUE(text.style.shadow);
  EXPECT_EQ(text.style.shadow->color, (Rgba8{0, 0, 0, 0x80}));
  EXPECT_EQ(text.style.shadow->offset, (Point2F{1, -1}));
  EXPECT_EQ(text.style.shadow->blur, 2);
  ASSERT_TRUE(text.style.glow);
  // The scene gives this glow a colour of six digits, so its alpha is filled in as 255.
  EXPECT_EQ(text.style.glow->color, (Rgba8{0xff, 0xcc, 0, 255}));
  EXPECT_FALSE(text.style.outline);

  const auto& bm = std::get<BitmapTextDesc>(root.children[4].detail);
  EXPECT_EQ(bm.text, "x3");
  EXPECT_EQ(bm.fontFile, "digits.fnt");

  const auto& bar = std::get<LoadingBarDesc>(root.children[5].detail);
  EXPECT_EQ(bar.picture.name, "bar.png");
  EXPECT_EQ(bar.percent, 40);
  EXPECT_EQ(bar.direction, BarDirection::RightToLeft);

  const NodeDesc& scroll = root.children[6];
  const auto& view = std::get<ScrollViewDesc>(scroll.detail);
  // The file asks for an inner size of 100 x 4265 in a view of 480 x 853. The result is never
  // smaller than the view on either axis, giving 480 x 4265.
  EXPECT_EQ(view.direction, ScrollDirection::Vertical);
  EXPECT_EQ(view.innerSize, (Size2F{480, 4265}));  // width grown to the view's
  EXPECT_FALSE(view.bounce);
  // The scene leaves clipping out of the scroll view, so this is the default; bounce above was
  // switched off explicitly.
  EXPECT_TRUE(view.clipping);
  ASSERT_EQ(scroll.children.size(), 1u);
  const auto& panel = std::get<PanelDesc>(scroll.children[0].detail);
  EXPECT_TRUE(panel.clipping);
  // A panel background accepts alpha, unlike the node's own color key, which the error table
  // refuses with eight digits.
  EXPECT_EQ(panel.background, (Rgba8{0x10, 0x20, 0x30, 0x40}));

  EXPECT_EQ(std::get<ParticleDesc>(root.children[7].detail).file, "stars.plist");
  EXPECT_EQ(std::get<NestedDesc>(root.children[8].detail).file, "GameCsd/MainUI_MainUiBtn.csb");
  // The two axes are kept apart and the negative angle is kept as written, not wrapped to 180.
  EXPECT_EQ(root.children[8].rotation, (Point2F{0, -180}));
  EXPECT_EQ(root.children[9].kind, NodeKind::Layer);
  // A layer has no fields of its own, so its variant holds the empty alternative and kind alone
  // identifies it.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(root.children[9].detail));
}

// Uses a text node with nothing but its kind, so the common defaults and those of a text are seen
// together. Every key other than kind can be left out here, even the text itself.
TEST(LayoutDoc, DefaultsOfAPlainNode) {
  auto parsed = parseLayoutDoc(R"({"layout": 1, "root": {"kind": "text"}})", "t.layout.json");
  ASSERT_TRUE(parsed) << parsed.error();
  const NodeDesc& n = parsed->root;
  EXPECT_EQ(n.name, "");
  EXPECT_EQ(n.position, (Point2F{0, 0}));
  EXPECT_EQ(n.anchor, (Point2F{0.5f, 0.5f}));
  EXPECT_EQ(n.scale, (Point2F{1, 1}));
  EXPECT_EQ(n.rotation, (Point2F{0, 0}));
  EXPECT_TRUE(n.visible);
  EXPECT_EQ(n.color, (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(n.opacity, 255);
  // Contrast with the button in the large scene, which is touchable without saying so.
  EXPECT_FALSE(n.touchEnabled);
  const auto& text = std::get<TextDesc>(n.detail);
  EXPECT_EQ(text.style.fontSize, 20);
  EXPECT_EQ(text.hAlign, HAlign::Left);
  EXPECT_EQ(text.vAlign, VAlign::Top);
}

struct BadLayout {
  // An owning string, because most rows are built by withRoot at run time.
  std::string text;
  const char* error;
};

class LayoutErrors : public testing::TestWithParam<BadLayout> {};

TEST_P(LayoutErrors, NameTheFileAndPlace) {
  auto parsed = parseLayoutDoc(GetParam().text, "m.layout.json");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), GetParam().error);
}

// The root node starts at column 23.
std::string withRoot(const std::string& root) { return "{\"layout\": 1, \"root\": " + root + "}"; }

// A missing key is reported at the brace of the object that lacks it, an unknown key at that key,
// and a bad value at the value or at the offending array element. As a worked case, a root whose
// text begins {"kind": has its kind value 9 characters on, at 23 + 9 = 32. Keys are checked per
// kind, so callback and capInsets, legal on a button, are unknown on a sprite. Syntax errors of
// the JSON reader come through with the same file prefix.
INSTANTIATE_TEST_SUITE_P(
    Malformed, LayoutErrors,
    testing::Values(
        BadLayout{"[]", "m.layout.json:1:1: a layout file must be an object, found array"},
        BadLayout{"{\"layout\": 1,", "m.layout.json:1:14: unexpected end of file, expected a key string"},
        BadLayout{R"({"root": {"kind": "node"}})", "m.layout.json:1:1: a layout file lacks \"layout\""},
        BadLayout{R"({"layout": 2, "root": {"kind": "node"}})", "m.layout.json:1:12: layout version 2 is not 1"},
        BadLayout{R"({"layout": 1})", "m.layout.json:1:1: a layout file lacks \"root\""},
        BadLayout{R"({"layout": 1, "root": {"kind": "node"}, "extra": 1})",
                  "m.layout.json:1:41: unknown key \"extra\" in a layout file"},
        BadLayout{withRoot(R"({"name": "a"})"), "m.layout.json:1:23: a node lacks \"kind\""},
        BadLayout{withRoot(R"({"kind": "widget"})"), "m.layout.json:1:32: unknown node kind \"widget\""},
        BadLayout{withRoot(R"({"kind": 3})"), "m.layout.json:1:32: \"kind\" must be a string"},
        BadLayout{withRoot(R"({"kind": "sprite", "picture": "a.png", "colour": "#fff"})"),
                  "m.layout.json:1:62: unknown key \"colour\" in a sprite node"},
        BadLayout{withRoot(R"({"kind": "sprite", "picture": "a", "customClass": "X"})"),
                  "m.layout.json:1:58: unknown key \"customClass\" in a sprite node"},
        BadLayout{withRoot(R"({"kind": "sprite"})"), "m.layout.json:1:23: a sprite node lacks \"picture\""},
        BadLayout{withRoot(R"({"kind": "sprite", "picture": {"path": "a"}})"),
                  "m.layout.json:1:53: \"picture\" must be a frame name, {\"frame\": name} or {\"file\": path}"},
        BadLayout{withRoot(R"({"kind": "node", "position": [1]})"),
                  "m.layout.json:1:52: \"position\" must be an array of 2 numbers"},
        BadLayout{withRoot(R"({"kind": "node", "position": [1e7, 0]})"),
                  "m.layout.json:1:53: \"position\" must be -1000000 … 1000000"},
        BadLayout{withRoot(R"({"kind": "node", "size": [10, -1]})"), "m.layout.json:1:53: \"size\" must be 0 … 1000000"},
        BadLayout{withRoot(R"({"kind": "node", "scale": "big"})"),
                  "m.layout.json:1:49: \"scale\" must be an array of 2 numbers"},
        BadLayout{withRoot(R"({"kind": "node", "color": "#12345"})"),
                  "m.layout.json:1:49: \"color\" must be \"#rrggbb\", found \"#12345\""},
        BadLayout{withRoot(R"({"kind": "node", "color": "#ffffffff"})"),
                  "m.layout.json:1:49: \"color\" must be \"#rrggbb\", found \"#ffffffff\""},
        BadLayout{withRoot(R"({"kind": "node", "opacity": 300})"), "m.layout.json:1:51: \"opacity\" must be 0 … 255"},
        BadLayout{withRoot(R"({"kind": "node", "tag": 1.5})"), "m.layout.json:1:47: \"tag\" must be a whole number"},
        BadLayout{withRoot(R"({"kind": "node", "visible": 1})"),
                  "m.layout.json:1:51: \"visible\" must be true or false, found number"},
        BadLayout{withRoot(R"({"kind": "button", "normal": "n", "callback": {"kind": "Press", "name": "X"}})"),
                  "m.layout.json:1:78: \"kind\" must be one of \"Touch\", \"Click\", \"Event\""},
        BadLayout{withRoot(R"({"kind": "button", "normal": "n", "callback": {"kind": "Click"}})"),
                  "m.layout.json:1:69: \"callback\" lacks \"name\""},
        BadLayout{withRoot(R"({"kind": "button", "normal": "n", "callback": {"kind": "Click", "name": ""}})"),
                  "m.layout.json:1:95: \"name\" must not be empty"},
        BadLayout{withRoot(R"({"kind": "button", "normal": "n", "title": {"text": "a", "size": 3}})"),
                  "m.layout.json:1:80: unknown key \"size\" in \"title\""},
        BadLayout{withRoot(R"({"kind": "text", "fontSize": 0})"), "m.layout.json:1:52: \"fontSize\" must be 1 … 1000"},
        BadLayout{withRoot(R"({"kind": "text", "hAlign": "middle"})"),
                  "m.layout.json:1:50: \"hAlign\" must be one of \"left\", \"center\", \"right\""},
        BadLayout{withRoot(R"({"kind": "text", "outline": {"width": 500}})"),
                  "m.layout.json:1:61: \"width\" must be 0 … 100"},
        BadLayout{withRoot(R"({"kind": "loadingbar", "picture": "p", "percent": 101})"),
                  "m.layout.json:1:73: \"percent\" must be 0 … 100"},
        BadLayout{withRoot(R"({"kind": "sprite", "picture": "p", "callback": {"kind": "Click", "name": "X"}})"),
                  "m.layout.json:1:58: unknown key \"callback\" in a sprite node"},
        BadLayout{withRoot(R"({"kind": "image"})"), "m.layout.json:1:23: an image node lacks \"picture\""},
        BadLayout{withRoot(R"({"kind": "image", "picture": "p", "capInsets": [1, 2, 3]})"),
                  "m.layout.json:1:70: \"capInsets\" must be an array of 4 numbers: [x, y, width, height]"},
        BadLayout{withRoot(R"({"kind": "button", "normal": "n", "capInsets": [1, 2, -3, 4]})"),
                  "m.layout.json:1:77: \"capInsets\" must be 0 … 1000000"},
        BadLayout{withRoot(R"({"kind": "sprite", "picture": "p", "capInsets": [1, 2, 3, 4]})"),
                  "m.layout.json:1:58: unknown key \"capInsets\" in a sprite node"},
        BadLayout{withRoot(R"({"kind": "scrollview"})"), "m.layout.json:1:23: a scrollview node lacks \"size\""},
        BadLayout{withRoot(R"({"kind": "layout", "file": ""})"), "m.layout.json:1:50: \"file\" must not be empty"},
        BadLayout{withRoot(R"({"kind": "bmtext", "text": "1"})"), "m.layout.json:1:23: a bmtext node lacks \"font\""},
        BadLayout{withRoot(R"({"kind": "node", "children": {}})"), "m.layout.json:1:52: \"children\" must be an array"},
        BadLayout{withRoot(R"({"kind": "node", "children": [3]})"),
                  "m.layout.json:1:53: a node must be an object, found number"}));

TEST(LayoutDoc, FileTextInErrorsStaysOnOneShortLine) {
  // The doubled backslash puts a JSON escape in the file, which decodes to a real newline. The
  // decoded kind is 203 characters long: a, newline, b and 200 times x.
  std::string kind = "a\\nb" + std::string(200, 'x');
  auto parsed = parseLayoutDoc(withRoot(R"({"kind": ")" + kind + R"("})"), "m.layout.json");
  ASSERT_FALSE(parsed);
  const std::string& error = parsed.error();
  // A raw newline taken from the file would split the message over two lines.
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // The newline must appear as the visible escape \x0a, with the text around it kept.
  EXPECT_TRUE(error.starts_with("m.layout.json:1:32: unknown node kind \"a\\x0abxxx")) << error;
  // The cut must come before the closing quote and be marked by an ellipsis, so the reader can see
  // that the name goes on.
  EXPECT_TRUE(error.ends_with("x\u2026\"")) << error;
  // Counted in bytes and including the place and the fixed words, so most of the long name has to
  // be dropped.
  EXPECT_LT(error.size(), 120u);
}

// Gives a chain of exactly the asked number of nodes, with the root as the first level.
std::string nested(int levels) {
  std::string text = R"({"kind": "node"})";
  // Wraps from the inside out and starts at 1 because the innermost node already exists: nested(3)
  // wraps twice.
  for (int i = 1; i < levels; ++i) text = R"({"kind": "node", "children": [)" + text + "]}";
  return withRoot(text);
}

TEST(LayoutDoc, LimitsNestingAndNodeCount) {
  auto deepest = parseLayoutDoc(nested(kMaxLayoutDepth), "d.layout.json");
  ASSERT_TRUE(deepest) << deepest.error();
  // Each extra level adds an object and an array. At 25 levels that is 1 + 25 + 24 = 50 brackets
  // deep, below the 64 the JSON reader allows, so the layout's own limit is the one reported.
  auto tooDeep = parseLayoutDoc(nested(kMaxLayoutDepth + 1), "d.layout.json");
  ASSERT_FALSE(tooDeep);
  // Matches the message and not its column, which depends on the generated text. The 24 is spelled
  // out, so it must follow kMaxLayoutDepth.
  EXPECT_NE(tooDeep.error().find("more than 24 levels of nodes"), std::string::npos) << tooDeep.error();

  // Gives count children under one root, which makes count + 1 nodes in all.
  auto flat = [](int count) {
    std::string children;
    // The comma goes before every child but the first, as JSON refuses a trailing one. The
    // std::string is needed because two plain literals cannot be added.
    for (int i = 0; i < count; ++i) children += std::string(i ? "," : "") + R"({"kind":"node"})";
    return withRoot(R"({"kind": "node", "children": [)" + children + "]}");
  };
  // The root counts towards the limit: kMaxLayoutNodes - 1 children plus the root just fill it.
  EXPECT_TRUE(parseLayoutDoc(flat(kMaxLayoutNodes - 1), "f.layout.json"));
  // One node over the limit. Each child costs only a few JSON values, so the text stays far below
  // the JSON reader's limit of 1000000 and the node limit is what stops it.
  auto tooMany = parseLayoutDoc(flat(kMaxLayoutNodes), "f.layout.json");
  ASSERT_FALSE(tooMany);
  EXPECT_NE(tooMany.error().find("more than 20000 nodes in one file"), std::string::npos) << tooMany.error();
}

}  // namespace
}  // namespace eng
