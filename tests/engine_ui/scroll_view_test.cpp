// Scroll views: percent jumps clamped at the ends, drags that scroll, glide
// and spring back within bounds, presses inside that turn into scrolls, and
// children clipped out of reach.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine_ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

// A 400 × 300 view at (40, 100) over a 400 × 1000 container: the container
// moves between y = -700 (its top shown) and 0 (its bottom shown).
class ScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view = ScrollView::create();
    view->setContentSize({400, 300});
    view->setInnerContainerSize({400, 1000});
    view->setPosition(40, 100);
    startScene(view);
  }
  // The tests read this y after each action, because scrolling moves the container and leaves the
  // view itself in place.
  float innerY() const { return view->getInnerContainer()->getPositionY(); }

  // The finger from `from` in `steps` moves of `step`, one a frame, then up.
  void drag(Vec2 from, Vec2 step, int steps) {
    // The finger goes down before the first move, and a frame after each move spreads the drag
    // over time. The finger lifts straight after the last of these frames, so it is still moving
    // fast when it is released.
    touchDown(from);
    for (int i = 0; i < steps; ++i) {
      from += step;
      touchMove(from);
      frames(1);
    }
    touchUp(from);
  }

  ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, PercentJumpsAreClampedAtTheEnds) {
  struct Case {
    float percent;
    float y;
  };
  // Percent counts from the bottom: y is -700 × percent / 100, so 25 gives -175. The values -20
  // and 150 lie outside the range and must land on the same y as 0 and 100, and the percent read
  // back is clamped as well.
  for (const Case c : {Case{-20, 0}, Case{0, 0}, Case{25, -175}, Case{50, -350}, Case{100, -700}, Case{150, -700}}) {
    SCOPED_TRACE(c.percent);
    view->jumpToPercentVertical(c.percent);
    EXPECT_FLOAT_EQ(innerY(), c.y);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), std::clamp(c.percent, 0.0f, 100.0f));
  }
}

TEST_F(ScrollViewTest, PercentPutsTheMatchingContentHeightAtTheViewCentre) {
  Node* marker = Node::create();
  marker->setPosition(200, 620);
  view->addChild(marker);
  // The percent works out at 470 / 700, about 67.1, which puts the container at y = -470. The
  // marker at 620 then sits at 150 inside the view, half its height of 300, and the view's own y
  // of 100 is added for the world position.
  view->jumpToPercentVertical((620.0f - 150) / (1000 - 300) * 100);
  EXPECT_NEAR(marker->convertToWorldSpace(Vec2::ZERO).y, 100 + 150, 1e-3);
}

TEST_F(ScrollViewTest, ScrollToGlidesThereInTheGivenTime) {
  // Half a second is 30 frames, so the first check falls at half time and the second exactly when
  // the glide must be over. Landing on -700 has to be exact, not merely close.
  view->scrollToPercentVertical(100, 0.5f, true);
  frames(15);
  EXPECT_LT(innerY(), -350);  // slowing down: more than half the way after half the time
  EXPECT_GT(innerY(), -700);
  frames(15);
  EXPECT_FLOAT_EQ(innerY(), -700);
  EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, DragFollowsTheFingerThenGlidesAndSettlesWithinBounds) {
  view->jumpToPercentVertical(50);
  drag({240, 350}, {0, -12}, 10);
  // Ten moves of 12 points shift the container by 120. This is read before another frame runs, so
  // the glide after the release has not added anything yet.
  EXPECT_FLOAT_EQ(innerY(), -350 - 120);
  frames(10);
  const float gliding = innerY();
  EXPECT_LT(gliding, -470 - 20) << "a quick release keeps moving";
  // Three seconds give the glide, and a spring back if it overshoots, time to finish. Where it
  // stops is left open as long as it is within the bounds.
  frames(180);
  EXPECT_FALSE(view->isScrolling());
  EXPECT_GE(innerY(), -700);
  EXPECT_LE(innerY(), 0);
}

TEST_F(ScrollViewTest, SlowDragWithAPauseBeforeReleaseDoesNotGlide) {
  view->jumpToPercentVertical(50);
  touchDown({240, 300});
  // A single move of 50 points takes the container from -350 to -400. Thirty frames of rest must
  // use up the speed of that move, so the release leaves the container exactly there.
  touchMove({240, 250});
  frames(30);  // the finger rests before it lifts
  touchUp({240, 250});
  frames(30);
  EXPECT_FLOAT_EQ(innerY(), -400);
}

TEST_F(ScrollViewTest, DragPastAnEndResistsAndSpringsBack) {
  view->jumpToPercentVertical(0);
  // The finger travels 100 points beyond the bottom end. Without resistance y would reach 100, so
  // a value between 20 and 100 shows that the container follows, but by less than the finger.
  drag({240, 150}, {0, 10}, 10);  // pulls the bottom up, past its end
  EXPECT_GT(innerY(), 20);
  EXPECT_LT(innerY(), 100) << "past the end the container lags the finger";
  frames(120);
  EXPECT_NEAR(innerY(), 0, 0.5f);
  EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEnd) {
  view->setBounceEnabled(false);
  view->jumpToPercentVertical(100);
  // The container already stands at its limit, so the 150 points of this drag would take it to
  // -850. With bounce off it must not leave -700 during the drag, nor drift after it.
  drag({240, 350}, {0, -15}, 10);
  EXPECT_FLOAT_EQ(innerY(), -700);
  frames(60);
  EXPECT_FLOAT_EQ(innerY(), -700);
}

TEST_F(ScrollViewTest, PressInsideTurnsIntoAScrollWhenTheFingerMoves) {
  Layout* row = Layout::create();
  row->setContentSize({400, 100});
  // At the bottom position the row covers world y 200 … 300, so a press at y 250 begins in its
  // middle.
  row->setPosition(0, 100);
  row->setTouchEnabled(true);
  std::vector<TouchEventType> events;
  int clicks = 0;
  row->addTouchEventListener([&](Ref*, TouchEventType type) { events.push_back(type); });
  row->addClickEventListener([&](Ref*) { ++clicks; });
  view->addChild(row);

  tap({240, 250});
  EXPECT_EQ(clicks, 1);
  // The tap has left its own events in the list. They are cleared so that front and back describe
  // the drag alone.
  events.clear();

  drag({240, 250}, {0, -10}, 5);
  EXPECT_EQ(clicks, 1) << "a drag is no click";
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), TouchEventType::BEGAN);
  // Once the view takes the touch over, the row must learn that its press is void, so its last
  // event is a cancel and not an end. The number of moves it hears of before that is not fixed
  // here.
  EXPECT_EQ(events.back(), TouchEventType::CANCELED);
  EXPECT_LT(innerY(), 0) << "it scrolled the content";
}

TEST_F(ScrollViewTest, ChildrenOutsideTheFrameCannotBeTouched) {
  Layout* above = Layout::create();
  above->setContentSize({400, 100});
  above->setPosition(0, 350);  // world y 450 … 550, above the frame's top at 400
  above->setTouchEnabled(true);
  int clicks = 0;
  above->addClickEventListener([&](Ref*) { ++clicks; });
  view->addChild(above);
  // The point lies inside the child's own rectangle, so only the view's frame, which ends at y
  // 400, can keep the click from it.
  tap({240, 500});
  EXPECT_EQ(clicks, 0);
  view->jumpToPercentVertical(50);  // now world y 100 … 200
  tap({240, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
  Node* child = Node::create();
  view->addChild(child, 0, "Node_AllLevel");
  EXPECT_EQ(child->getParent(), view->getInnerContainer());
  EXPECT_EQ(view->getChildByName("Node_AllLevel"), child);
  // This must empty the container but leave the container itself attached to the view, or later
  // children would have nowhere to go. The count is of the container's children, so it drops to 0.
  view->removeAllChildren();
  EXPECT_EQ(view->getChildrenCount(), 0u);
  EXPECT_EQ(view->getInnerContainer()->getParent(), view);
}

TEST_F(ScrollViewTest, LookupsThroughAPlainNodeSeeTheInnerContainer) {
  Node* levels = Node::create();
  Node* flag = Node::create();
  view->addChild(levels, 0, "Node_AllLevel");
  view->addChild(flag, 0, 37);
  // Calls through the base type must reach the view's own versions, because code that holds a
  // plain Node would otherwise find the inner container instead of the children it added. Removal
  // by name is checked the same way.
  const Node* asNode = view;
  EXPECT_EQ(asNode->getChildByName("Node_AllLevel"), levels);
  EXPECT_EQ(asNode->getChildByName<Node*>("Node_AllLevel"), levels);
  EXPECT_EQ(asNode->getChildByTag(37), flag);
  EXPECT_EQ(asNode->getChildren(), (std::vector<Node*>{levels, flag}));
  EXPECT_EQ(asNode->getChildrenCount(), 2u);
  static_cast<Node*>(view)->removeChildByName("Node_AllLevel");
  EXPECT_EQ(levels->getParent(), nullptr);
  EXPECT_EQ(asNode->getChildrenCount(), 1u);
}

TEST_F(ScrollViewTest, ContainerNeverSmallerThanTheView) {
  // Both sides are raised to the view's size. The container then has 300 - 300 = 0 points to
  // travel, so a jump to any percent leaves it at 0.
  view->setInnerContainerSize({100, 100});
  EXPECT_EQ(view->getInnerContainerSize(), Size(400, 300));
  view->jumpToPercentVertical(70);
  EXPECT_FLOAT_EQ(innerY(), 0);
}

}  // namespace
}  // namespace eng::ui::test
