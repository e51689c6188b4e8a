// What stands over the map at its sides, on the screen: the main buttons (the right column of
// the shop, the star exchange with its label and the task button with its countdown; the
// sign-in and the menu on the left) meet no stage marker wherever the map is scrolled, and no
// cloud drifts over the current stage's marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/services/clock.h"
#include "engine/services/random.h"
#include "engine/services/settings_store.h"
#include "engine/ui/scroll_view.h"
#include "game/data/game_constants.h"
#include "game/data/kl_base_data_center.h"
#include "tests/map/map_fixture.h"

namespace gbtest {
namespace {

// The map's scroll range in points: its height less the screen's.
constexpr float kScrollRange = 3412;
constexpr long kFirstDoorWait = 2 * 3600;

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
  if (a.size.width <= 0 && a.size.height <= 0) return b;
  const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
  const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
  return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

// What a node and its shown children draw, on the screen.
eng::Rect shownBox(const eng::Node* node) {
  eng::Rect box;
  if (!node->isVisible()) return box;
  const eng::Size size = node->getContentSize();
  if (size.width > 0 && size.height > 0)
    box = node->getNodeToWorldTransform().apply(eng::Rect(eng::Vec2::ZERO, size));
  for (const eng::Node* child : node->getChildren()) {
    const eng::Rect inChild = shownBox(child);
    if (inChild.size.width > 0 || inChild.size.height > 0) box = unite(box, inChild);
  }
  return box;
}

// Overlapping, not merely touching.
bool meet(const eng::Rect& a, const eng::Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

class MapSides : public MapTest {
 protected:
  static eng::ui::ScrollView* scroll() { return find<eng::ui::ScrollView>("ScrollView_Map"); }
  // The map scrolled up by that many points from its bottom.
  static void scrollTo(float points) { scroll()->jumpToPercentVertical(points / kScrollRange * 100); }
  static std::vector<eng::Node*> clouds() {
    std::vector<eng::Node*> out;
    for (eng::Node* child : find("Node_MainMap")->getChildren())
      if (child->getName() == "Yun") out.push_back(child);
    return out;
  }
};

TEST_F(MapSides, TheMainButtonsMeetNoMarkerAtAnyScrollNorEachOther) {
  // Every marker with its stars, the star exchange's red dot, the task button and its countdown.
  pass(119);
  openMap();
  advance(1.1f);
  const char* names[] = {"Btn_Shop",      "Btn_StarExchange", "Image_5", "Btn_Task",
                         "TaskTimeKuang", "Btn_MainSignIn",   "Btn_Menu"};
  std::vector<std::pair<std::string, eng::Rect>> buttons;
  for (const char* name : names) {
    eng::Node* button = find(name);
    ASSERT_TRUE(button) << name << " is not shown";
    buttons.emplace_back(name, shownBox(button));
  }
  ASSERT_TRUE(find("Btn_StarExchange/Image_Badge"));
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(meet(buttons[i].second, buttons[j].second)) << buttons[i].first << " meets " << buttons[j].first;
  for (float y = 0; y <= kScrollRange; y += 1) {
    scrollTo(y);
    for (int stage = 1; stage <= kStageCount; ++stage) {
      const eng::Rect m = shownBox(marker(stage));
      for (const auto& [name, box] : buttons)
        ASSERT_FALSE(meet(m, box)) << name << " over marker " << stage << " with the map scrolled " << y
                                   << " points: marker x " << m.getMinX() << " to " << m.getMaxX() << ", button x "
                                   << box.getMinX() << " to " << box.getMaxX();
    }
  }
}

// Over two minutes of drifting, from several seeds, with the map scrolled anywhere, no cloud
// covers the current marker; while a door waits, not the marker behind it either, which
// becomes the current one when the door opens.
TEST_F(MapSides, NoCloudCoversTheCurrentMarker) {
  const struct {
    int passed;
    bool doorWaits;
  } cases[] = {{0, false}, {1, false}, {2, false}, {8, false}, {35, false}, {39, true}, {111, false}};
  for (const auto& c : cases) {
    for (long seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "stage " << c.passed + 1 << ", seed " << seed);
      // A save of its own: the door opened in the last run stays open in its save.
      eng::SettingsStore::closeShared();
      std::filesystem::remove(savePath());
      SetUp();
      pass(c.passed);
      if (c.doorWaits) KLBaseDataCenter::SaveMagicCountDownTime();
      openMap();
      eng::rng::srand48(seed);
      advance(1.0f);
      ASSERT_EQ(clouds().size(), 4u);
      float scrolled = scroll()->getScrolledPercentVertical() / 100 * kScrollRange;
      for (int tenth = 0; tenth < 1200; ++tenth) {
        if (c.doorWaits && tenth == 300) eng::clock::advance(kFirstDoorWait);
        const int current = c.doorWaits && tenth < 300 ? c.passed : c.passed + 1;
        for (eng::Node* cloud : clouds()) {
          // The map scrolled to bring the marker level with the cloud, as far as it goes.
          const float onMap = marker(current)->getParent()->convertToWorldSpace(marker(current)->getPosition()).y +
                              scrolled;
          scrolled = std::clamp(onMap - cloud->getParent()->convertToWorldSpace(cloud->getPosition()).y, 0.0f,
                                kScrollRange);
          scrollTo(scrolled);
          ASSERT_FALSE(meet(shownBox(cloud), shownBox(marker(current))))
              << "a cloud at x " << cloud->getPositionX() << " over marker " << current << " after "
              << 1 + tenth / 10.0 << " s";
        }
        advance(0.1f);
      }
    }
  }
}

}  // namespace
}  // namespace gbtest
