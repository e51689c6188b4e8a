// The frame ranges the map plays by number exist and move something, and the animations run on
// nodes the code places itself leave the root's position to the code.
#include <gtest/gtest.h>

#include <string>

#include "tests/layouts_map/layout_tree.h"

namespace gbtest {
namespace {

struct Played {
  std::string file;
  int from, to;
  bool placedByCode;  // the map moves the node the timeline runs on
};

const Played kPlayed[] = {
    {"GameCsd/MainUI_MainUiBtn.csb", 0, 20, false},   // menu opens
    {"GameCsd/MainUI_MainUiBtn.csb", 30, 35, false},  // menu closes
    {"GameCsd/Texiao_Guankatixing.csb", 0, 85, true},  // ring under the current marker
    {"GameCsd/Donghua_renwu_zoulu.csb", 0, 60, true},  // the guide walking
    {"GameCsd/MainUI_StarExchange.csb", 0, 45, false},
};

TEST(MapLayoutTimelines, PlayedRangesExistAndAnimateWithinThem) {
  LayoutTree tree;
  for (const Played& p : kPlayed) {
    SCOPED_TRACE(p.file + " " + std::to_string(p.from) + "-" + std::to_string(p.to));
    const eng::LayoutDoc* doc = tree.doc(p.file);
    ASSERT_TRUE(doc && doc->timeline) << "no timeline";
    EXPECT_GE(doc->timeline->duration, p.to);
    bool changes = false;  // some track has a key inside the range, or two keys around it
    for (const eng::TrackDesc& track : doc->timeline->tracks) {
      for (const eng::KeyframeDesc& key : track.keys) changes = changes || (key.frame > p.from && key.frame <= p.to);
      if (p.placedByCode) {
        EXPECT_FALSE(track.targetPath.empty() && track.property == eng::TrackProperty::Position)
            << "the timeline moves the root the map positions";
      }
    }
    EXPECT_TRUE(changes) << "nothing moves in the range";
  }
}

// The menu must be out of reach while closed: its buttons hidden where a close ends and where
// an open starts (a timeline stopped on frame 0 leaves that frame), shown while it is open.
TEST(MapLayoutTimelines, MenuIsHiddenWhenClosedAndShownWhenOpen) {
  LayoutTree tree;
  const eng::LayoutDoc* doc = tree.doc("GameCsd/MainUI_MainUiBtn.csb");
  ASSERT_TRUE(doc && doc->timeline);
  const eng::NodeDesc* menu = tree.findPath(doc->root, "MenuBackImage");
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->visible) << "the menu starts closed";
  const eng::TrackDesc* visible = nullptr;
  for (const eng::TrackDesc& t : doc->timeline->tracks)
    if (t.target == "MenuBackImage" && t.property == eng::TrackProperty::Visible) visible = &t;
  ASSERT_NE(visible, nullptr);
  auto at = [&](int frame) {
    bool v = std::get<bool>(visible->keys.front().value);
    for (const eng::KeyframeDesc& k : visible->keys)
      if (k.frame <= frame) v = std::get<bool>(k.value);
    return v;
  };
  EXPECT_FALSE(at(0));
  EXPECT_TRUE(at(1));
  EXPECT_TRUE(at(20));
  EXPECT_TRUE(at(30));
  EXPECT_FALSE(at(35));
}

}  // namespace
}  // namespace gbtest
