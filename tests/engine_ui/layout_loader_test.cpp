// The layout loader: node kinds and their properties, lookups by name through
// nested layouts, custom classes built through registered readers, callback
// names bound through the nearest enclosing handler, and missing or broken
// files reported in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/callback_handler.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/timeline.h"
#include "tests/engine_ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

// A custom class in the manner of the game's button dispatcher: clicks of
// known names record the pressed widget's name.
class Dispatcher : public Node, public CallbackHandler {
 public:
  static Dispatcher* create() { return createWithInit<Dispatcher>(); }
  // The returned closures capture this, so the dispatcher has to outlive the buttons bound to it.
  // A name it doesn't know yields an empty callback, which leaves the button without a listener.
  ClickCallback onLocateClickCallback(const std::string& name) override {
    if (name == "ClickSomeBtn") return [this](Ref* sender) { pressed.push_back("some:" + nameOf(sender)); };
    if (name == "ClickMenuBtn") return [this](Ref* sender) { pressed.push_back("menu:" + nameOf(sender)); };
    return {};
  }
  // The numeric value of the touch type is recorded along with the name, so a test can check which
  // phases arrived and in what order; a plain tap shows up as touch0 followed by touch2.
  TouchCallback onLocateTouchCallback(const std::string& name) override {
    if (name == "TouchBtn")
      return [this](Ref* sender, TouchEventType type) {
        pressed.push_back("touch" + std::to_string(int(type)) + ":" + nameOf(sender));
      };
    return {};
  }
  // The event number goes into the record in the same way, so one tap on an Event button leaves
  // two entries, event0 and event2.
  EventCallback onLocateEventCallback(const std::string& name) override {
    if (name == "EventBtn")
      return [this](Ref* sender, int type) { pressed.push_back("event" + std::to_string(type) + ":" + nameOf(sender)); };
    return {};
  }
  // The cast is unchecked: it holds because the senders in these tests are widgets, which are
  // nodes. A sender that is not a Node would be undefined behaviour.
  static std::string nameOf(Ref* sender) { return static_cast<Node*>(sender)->getName(); }
  std::vector<std::string> pressed;
};

// The loader asks this reader for a node when a description names the custom class "Dispatcher";
// the reader is looked up under that class name with "Reader" appended.
class DispatcherReader : public NodeReader {
 public:
  Node* createNodeWithDesc(const NodeDesc& desc) override {
    ++built;
    Node* node = Dispatcher::create();
    // The reader applies the described properties itself. Without this call the node would come
    // back without its name, and lookups by name would miss it.
    setPropsWithDesc(node, desc);
    return node;
  }
  // Counts the nodes made through this reader, nested roots included. GoogleTest builds a new
  // fixture for each test, so the count starts from zero every time.
  int built = 0;
};

// The map screen: a menu file nested twice, a scroll view with markers, and
// buttons bound by callback names.
constexpr const char* kMenu = R"({
  "layout": 1,
  "root": {"kind": "node", "name": "MenuRoot", "position": [7, 7], "customClass": "Dispatcher", "children": [
    {"kind": "image", "name": "MenuBackImage", "picture": {"file": "none.png"}, "children": [
      {"kind": "node", "name": "Image_9", "visible": false}]},
    {"kind": "button", "name": "Btn_Menu", "normal": {"file": "none.png"}, "size": [60, 40], "position": [100, 100],
     "callback": {"kind": "Click", "name": "ClickMenuBtn"}}
  ]},
  "timeline": {"duration": 35, "tracks": [
    {"node": "MenuBackImage", "property": "position", "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 35, "value": [0, 35]}]}
  ]}
})";

// The menu file is nested as ProjectNode_3 and ProjectNode_5, so names such as "Btn_Menu" occur
// twice in the finished tree. The three loose buttons differ in callback kind, and one of them
// asks for a name no handler knows. Panel_1 sets a distinct value for nearly every common
// property, so a mixed-up key shows.
constexpr const char* kMain = R"({
  "layout": 1,
  "root": {"kind": "node", "name": "MainScene", "customClass": "Dispatcher", "children": [
    {"kind": "node", "name": "Node_MainMap", "children": [
      {"kind": "scrollview", "name": "ScrollView_Map", "size": [480, 853], "innerSize": [480, 4265], "children": [
        {"kind": "node", "name": "Node_AllLevel", "children": [
          {"kind": "node", "name": "37", "position": [200, 2000], "children": [
            {"kind": "button", "name": "Btn_OpenGuanKa", "normal": {"file": "none.png"}, "size": [50, 50],
             "callback": {"kind": "Click", "name": "ClickSomeBtn"}}]}]}]}]},
    {"kind": "layout", "name": "ProjectNode_3", "file": "GameCsd/MainUI_MainUiBtn.csb", "position": [240, 0], "z": 5},
    {"kind": "layout", "name": "ProjectNode_5", "file": "GameCsd/MainUI_MainUiBtn.csb", "position": [0, 500]},
    {"kind": "button", "name": "Btn_Unknown", "normal": {"file": "none.png"}, "size": [40, 40], "position": [40, 800],
     "callback": {"kind": "Click", "name": "nothingLikeThis"}},
    {"kind": "button", "name": "Btn_Touch", "normal": {"file": "none.png"}, "size": [40, 40], "position": [440, 800],
     "callback": {"kind": "Touch", "name": "TouchBtn"}},
    {"kind": "button", "name": "Btn_Event", "normal": {"file": "none.png"}, "size": [40, 40], "position": [240, 800],
     "callback": {"kind": "Event", "name": "EventBtn"}},
    {"kind": "panel", "name": "Panel_1", "size": [100, 50], "position": [10, 20], "anchor": [0.5, 0.5],
     "scale": [2, 3], "rotation": [0, -180], "color": "#ff8000", "opacity": 128, "tag": 42, "clipping": true,
     "background": "#10203040", "touchEnabled": true, "children": [{"kind": "node", "name": "Inner"}]}
  ]}
})";

class LayoutLoaderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The factory hands out the address of the fixture's own reader instead of a new one, so the
    // test can read its count after loading. The lambda holds this, which ties the registration to
    // the fixture's lifetime.
    LayoutLoader::getInstance()->registerReader("DispatcherReader", [this] { return &reader; });
    // Files are stored as .layout.json but asked for as .csb: the loader swaps the extension, so
    // both names refer to the same layout.
    writeAsset("GameCsd/MainUI_MainUiBtn.layout.json", kMenu);
    writeAsset("GameCsd/MainScene.layout.json", kMain);
  }
  void TearDown() override {
    // The loader is a singleton and outlives the fixture. Leaving the reader registered would keep
    // a factory with a dangling this for the next test.
    LayoutLoader::getInstance()->unregisterReader("DispatcherReader");
    UiTest::TearDown();
  }

  DispatcherReader reader;
};

TEST_F(LayoutLoaderTest, WidgetsAreFoundByNameThroughNestedLayouts) {
  Node* root = LayoutLoader::createNode("GameCsd/MainScene.csb");
  ASSERT_NE(root, nullptr);
  Node* menu = root->getChildByName("ProjectNode_3");
  ASSERT_NE(menu, nullptr);
  // The menu file gives its root the position (7, 7) and the name "MenuRoot"; the placeholder's
  // (240, 0), z 5 and "ProjectNode_3" win over them.
  EXPECT_EQ(menu->getPosition(), Vec2(240, 0)) << "the nested root takes the placeholder's keys";
  EXPECT_EQ(menu->getLocalZOrder(), 5);
  EXPECT_NE(menu->getChildByName("MenuBackImage")->getChildByName("Image_9"), nullptr);
  // Searching from one nested root finds that copy's button, whose parent is the nested root
  // itself: the file's root takes the placeholder's place and adds no extra level.
  EXPECT_EQ(seekNodeByName(menu, "Btn_Menu")->getParent(), menu);
  EXPECT_EQ(seekNodeByName(root->getChildByName("ProjectNode_5"), "Btn_Menu")->getParent()->getName(), "ProjectNode_5");
  // Two nodes match from the main root, so the test asks just for a match and does not fix which
  // copy is found.
  EXPECT_NE(seekNodeByName(root, "Btn_Menu"), nullptr);

  auto* scroll = seekNodeByName<ScrollView>(root, "ScrollView_Map");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(480, 4265));
  // The level node is reached straight through the scroll view, as it is nested in the file,
  // without going through the inner container by hand.
  Node* levels = scroll->getChildByName("Node_AllLevel");
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(seekNodeByName<Button>(levels->getChildByName("37"), "Btn_OpenGuanKa")->getParent()->getName(), "37");
  EXPECT_EQ(seekNodeByName(root, "NoSuchWidget"), nullptr);
  // Tag lookup descends the tree the way name lookup does; 42 is set on Panel_1 alone.
  EXPECT_EQ(seekNodeByTag(root, 42)->getName(), "Panel_1");
}

TEST_F(LayoutLoaderTest, CommonPropertiesAndPanelsAreApplied) {
  Node* root = LayoutLoader::createNode("GameCsd/MainScene.csb");
  auto* panel = dynamic_cast<Layout*>(root->getChildByName("Panel_1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getContentSize(), Size(100, 50));
  EXPECT_EQ(panel->getPosition(), Vec2(10, 20));
  EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(panel->getScaleX(), 2);
  EXPECT_FLOAT_EQ(panel->getScaleY(), 3);
  // The rotation key is a pair, and its second number lands in the Y skew: [0, -180] gives -180
  // here.
  EXPECT_FLOAT_EQ(panel->getRotationSkewY(), -180);
  EXPECT_EQ(panel->getColor(), (Color3B{255, 128, 0}));
  EXPECT_EQ(panel->getOpacity(), 128);
  // Inner sets no opacity of its own, so its displayed value comes from the parent: full opacity
  // times 128/255 is 128.
  EXPECT_EQ(panel->getChildByName("Inner")->getDisplayedOpacity(), 128) << "a faded panel fades what it holds";
  EXPECT_EQ(panel->getTag(), 42);
  EXPECT_TRUE(panel->isClippingEnabled());
  EXPECT_TRUE(panel->isTouchEnabled());
  ASSERT_TRUE(panel->getBackGroundColor().has_value());
  // Eight hex digits carry alpha in the last pair, so "#10203040" has alpha 0x40. The six-digit
  // "#ff8000" above has no alpha part.
  EXPECT_EQ(*panel->getBackGroundColor(), (Color4B{0x10, 0x20, 0x30, 0x40}));
}

TEST_F(LayoutLoaderTest, CustomRootsAreBuiltByTheirReader) {
  Node* root = LayoutLoader::createNode("GameCsd/MainScene.csb");
  EXPECT_NE(dynamic_cast<Dispatcher*>(root), nullptr);
  EXPECT_NE(dynamic_cast<Dispatcher*>(root->getChildByName("ProjectNode_3")), nullptr);
  // Three dispatchers: the main root and the root of the menu file, which is loaded for two
  // placeholders.
  EXPECT_EQ(reader.built, 3);
  EXPECT_EQ(root->getName(), "MainScene");
}

TEST_F(LayoutLoaderTest, ButtonsCallTheNearestEnclosingHandlerByName) {
  auto* root = dynamic_cast<Dispatcher*>(LayoutLoader::createNode("GameCsd/MainScene.csb"));
  ASSERT_NE(root, nullptr);
  startScene(root);
  auto* menu = dynamic_cast<Dispatcher*>(root->getChildByName("ProjectNode_3"));
  ASSERT_NE(menu, nullptr);
  // The nested root plays its own timeline from loading on; stopping it keeps the menu still while
  // the taps are made.
  menu->stopAllActions();

  // The menu's button sits at (100, 100) in a nested root at (240, 0).
  tap({340, 100});
  EXPECT_EQ(menu->pressed, std::vector<std::string>{"menu:Btn_Menu"});
  EXPECT_TRUE(root->pressed.empty()) << "the nested file's own handler is the nearer one";

  auto* scroll = seekNodeByName<ScrollView>(root, "ScrollView_Map");
  // The marker stands at y 2000 in the inner container. To bring it to the middle of the 853-high
  // view, 426.5, the container must shift by 2000 - 426.5 = 1573.5 out of a range of 4265 - 853 =
  // 3412, about 46.1 percent.
  scroll->jumpToPercentVertical((2000.0f - 426.5f) / (4265 - 853) * 100);
  tap({200, 426.5f});
  EXPECT_EQ(root->pressed, std::vector<std::string>{"some:Btn_OpenGuanKa"});

  auto* unknown = seekNodeByName<Button>(root, "Btn_Unknown");
  // The nearest handler returned an empty callback for this name, so nothing is attached and the
  // tap below adds no entry.
  EXPECT_FALSE(unknown->hasClickEventListener());
  EXPECT_FALSE(unknown->hasTouchEventListener());
  tap({40, 800});
  EXPECT_EQ(root->pressed.size(), 1u);

  tap({440, 800});
  tap({240, 800});
  // The list goes on from the earlier click. Touch and Event buttons report the press and the
  // release, hence two entries for one tap.
  EXPECT_EQ(root->pressed, (std::vector<std::string>{"some:Btn_OpenGuanKa", "touch0:Btn_Touch", "touch2:Btn_Touch",
                                                     "event0:Btn_Event", "event2:Btn_Event"}));
}

TEST_F(LayoutLoaderTest, NestedLayoutPlaysItsTimelineUntilStopped) {
  Node* root = LayoutLoader::createNode("GameCsd/MainScene.csb");
  startScene(root);
  Node* menu = root->getChildByName("ProjectNode_3");
  Node* back = menu->getChildByName("MenuBackImage");
  // The nested file's timeline is already running as an action on its root, though the test never
  // started it.
  EXPECT_EQ(menu->getNumberOfRunningActions(), 1u);
  frames(10);
  // The track moves y from 0 to 35 over 35 frames, one unit a frame, so after 10 frames y is 10.
  EXPECT_FLOAT_EQ(back->getPositionY(), 10);
  menu->stopAllActions();
  frames(10);
  EXPECT_FLOAT_EQ(back->getPositionY(), 10);

  // This is a separate timeline from the one stopped above. Its tracks name nodes of the menu
  // file, so it is run on the menu root, where "MenuBackImage" can be found.
  Timeline* timeline = LayoutLoader::createTimeline("GameCsd/MainUI_MainUiBtn.csb");
  menu->runAction(timeline);
  // Plays frames 30 to 35 once without looping, so five frames later the picture rests on the last
  // key, y 35.
  timeline->gotoFrameAndPlay(30, 35, false);
  frames(5);
  EXPECT_FLOAT_EQ(back->getPositionY(), 35);
}

TEST_F(LayoutLoaderTest, UnregisteredClassBuildsAPlainNodeAndSaysSo) {
  // TearDown unregisters the same name again, so removing a reader that is no longer there has to
  // be accepted.
  LayoutLoader::getInstance()->unregisterReader("DispatcherReader");
  Node* root = LayoutLoader::createNode("GameCsd/MainUI_MainUiBtn.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(dynamic_cast<Dispatcher*>(root), nullptr);
  // Loaded directly, with no placeholder to override it, the root keeps the name from its own
  // file.
  EXPECT_EQ(root->getName(), "MenuRoot");
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs[0].find("DispatcherReader"), std::string::npos) << logs[0];
  // The message points at the line of the root object, the third line of the menu text. Adding
  // lines above it in that text changes this number.
  EXPECT_NE(logs[0].find("MainUI_MainUiBtn.layout.json:3:"), std::string::npos) << logs[0];
}

TEST_F(LayoutLoaderTest, MissingOrBrokenFilesGiveNullAndOneLine) {
  struct Case {
    const char* name;
    const char* contents;  // null: no file
    const char* logged;
  };
  for (const Case c : {Case{"GameCsd/Missing.csb", nullptr, "GameCsd/Missing.layout.json"},
                       Case{"Broken.csb", R"({"layout": 1, "root": {"kind": "blob"}})", "Broken.layout.json:1:"},
                       Case{"NotJson.csb", "{", "NotJson.layout.json:1:"}}) {
    SCOPED_TRACE(c.name);
    // Cuts the four characters of ".csb" and puts on the stored extension: "Broken.csb" is written
    // as "Broken.layout.json".
    if (c.contents) writeAsset(std::string(c.name, std::string(c.name).size() - 4) + ".layout.json", c.contents);
    // Cleared for every case, so that the count of one message below belongs to this load alone.
    logs.clear();
    EXPECT_EQ(LayoutLoader::createNode(c.name), nullptr);
    ASSERT_EQ(logs.size(), 1u) << logs[0];
    EXPECT_NE(logs[0].find(c.logged), std::string::npos) << logs[0];
  }
}

TEST_F(LayoutLoaderTest, MissingNestedFileLeavesAnEmptyPlaceholder) {
  writeAsset("Outer.layout.json", R"({"layout": 1, "root": {"kind": "node", "children": [
    {"kind": "layout", "name": "ProjectNode_9", "file": "Gone.csb", "position": [5, 6]}]}})");
  Node* root = LayoutLoader::createNode("Outer.csb");
  ASSERT_NE(root, nullptr);
  Node* placeholder = root->getChildByName("ProjectNode_9");
  ASSERT_NE(placeholder, nullptr);
  // The placeholder still gets its own keys when the nested file cannot be read; it just has no
  // contents, and the load as a whole succeeds.
  EXPECT_EQ(placeholder->getPosition(), Vec2(5, 6));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Gone.layout.json"), std::string::npos);
}

TEST_F(LayoutLoaderTest, LayoutIncludingItselfStopsWithAMessage) {
  writeAsset("Loop.layout.json", R"({"layout": 1, "root": {"kind": "node", "children": [
    {"kind": "layout", "name": "Again", "file": "Loop.csb"}]}})");
  Node* root = LayoutLoader::createNode("Loop.csb");
  ASSERT_NE(root, nullptr);
  // The inner reference to the file being loaded is refused at once, so "Again" stays an empty
  // node instead of holding another copy.
  EXPECT_EQ(root->getChildByName("Again")->getChildrenCount(), 0u);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("includes itself"), std::string::npos) << logs[0];
}

TEST_F(LayoutLoaderTest, LayoutsNestingEachOtherManyTimesStopAtTheNodeLimit) {
  // Each level holds the next one ten times: 10^6 copies of the last.
  writeAsset("L6.layout.json", R"({"layout": 1, "root": {"kind": "node"}})");
  // Each file names the next level: L0 holds ten of L1, and so on down to L6. Loaded in full this
  // would be 1 + 10 + ... + 10^6 = 1,111,111 nodes.
  for (int level = 5; level >= 0; --level) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"kind": "layout", "file": "L)" + std::to_string(level + 1) + R"(.csb"})";
    writeAsset("L" + std::to_string(level) + ".layout.json",
               R"({"layout": 1, "root": {"kind": "node", "children": [)" + children + "]}}");
  }
  Node* root = LayoutLoader::createNode("L0.csb");
  ASSERT_NE(root, nullptr);
  // The load stops with a usable root and one message in total, not one for every branch that was
  // cut short.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("nodes; the rest is left out"), std::string::npos) << logs[0];
}

TEST_F(LayoutLoaderTest, EachLoadBuildsFreshNodes) {
  Node* a = LayoutLoader::createNode("GameCsd/MainUI_MainUiBtn.csb");
  Node* b = LayoutLoader::createNode("GameCsd/MainUI_MainUiBtn.csb");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // Moving a node of one copy must not show in the other, so whatever the loader keeps between
  // loads may not include the nodes themselves.
  a->getChildByName("MenuBackImage")->setPosition(50, 50);
  EXPECT_EQ(b->getChildByName("MenuBackImage")->getPosition(), Vec2(0, 0));
}

}  // namespace
}  // namespace eng::ui::test
