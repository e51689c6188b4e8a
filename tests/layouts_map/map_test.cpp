// The map's geometry the code relies on: the scroll range its percent formula assumes and
// markers far enough apart to be told apart and tapped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/layouts_map/layout_tree.h"

namespace gbtest {
namespace {

TEST(MapScene, ScrollRangeMatchesThePercentFormula) {
  // percent = (y - 427) / 3412 x 100: a view of 853 over a map of 853 + 3412.
  LayoutTree tree;
  const eng::LayoutDoc* doc = tree.doc("GameCsd/MainScene.csb");
  ASSERT_NE(doc, nullptr);
  const eng::NodeDesc* view = tree.findPath(doc->root, "ScrollView_Map");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->size);
  EXPECT_EQ(view->size->height, 853);
  EXPECT_EQ(std::get<eng::ScrollViewDesc>(view->detail).innerSize.height, 853 + 3412);
}

TEST(MapScene, MarkersClimbTheMapAndKeepApart) {
  LayoutTree tree;
  const eng::LayoutDoc* doc = tree.doc("GameCsd/MainScene.csb");
  ASSERT_NE(doc, nullptr);
  std::vector<eng::Point2F> at;
  for (int n = 1; n <= 120; ++n) {
    const eng::NodeDesc* m = tree.findPath(doc->root, "Node_AllLevel/" + std::to_string(n));
    ASSERT_NE(m, nullptr) << n;
    at.push_back(m->position);
    EXPECT_GE(m->position.x, 40) << n;
    EXPECT_LE(m->position.x, 440) << n;
  }
  EXPECT_LT(at.front().y, 853 / 2.0) << "stage 1 shows on the first screen";
  EXPECT_GT(at.back().y, 3412) << "stage 120 shows on the last screen";
  for (std::size_t i = 0; i < at.size(); ++i)
    for (std::size_t j = i + 1; j < at.size(); ++j)
      EXPECT_GE(std::hypot(at[i].x - at[j].x, at[i].y - at[j].y), 48) << "markers " << i + 1 << " and " << j + 1;
  for (int n : {39, 79}) {  // a door stands in the gap after stages 39 and 79
    const eng::NodeDesc* d = tree.findPath(doc->root, "Node_AllLevel/MagicDoor_" + std::to_string(n == 39 ? 1 : 2));
    ASSERT_NE(d, nullptr);
    EXPECT_GT(d->position.y, at[n - 1].y);
    EXPECT_LT(d->position.y, at[n].y + 40);
  }
}

}  // namespace
}  // namespace gbtest
