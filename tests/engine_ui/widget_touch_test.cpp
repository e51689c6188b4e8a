// Touch semantics of widgets: the four event kinds in order, clicks only for
// touches that begin and end on an enabled widget, hit tests through the
// node transform, swallowing, and the pressed zoom of buttons.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "tests/engine_ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

using T = TouchEventType;

// A 100 × 50 button centred at (240, 400): it covers x 190 … 290, y 375 … 425.
class WidgetTouchTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The button gets no picture to take a size from, so its size is set by hand on the next line.
    button = Button::create(PictureRef{});
    button->setContentSize({100, 50});
    button->setPosition(240, 400);
    // Every event is also checked for its sender, so each test that uses this button covers that
    // too.
    button->addTouchEventListener([this](Ref* sender, T type) {
      EXPECT_EQ(sender, button);
      events.push_back(type);
    });
    button->addClickEventListener([this](Ref*) { ++clicks; });
    scene = startScene(button);
  }

  Button* button = nullptr;
  Scene* scene = nullptr;
  std::vector<T> events;
  int clicks = 0;
};

// The second point is still inside, near the upper right corner. The third lies 55 points above
// the top edge at 425.
constexpr Vec2 kInside{240, 400}, kInside2{280, 420}, kOutside{240, 480};

struct Gesture {
  const char* name;
  std::vector<Vec2> path;  // down at the first point, moves through the middle ones, up at the last
  std::vector<T> events;
  int clicks;
};

TEST_F(WidgetTouchTest, EventKindsAndClicksFollowWhereTheTouchEnds) {
  // The last point is often the same as the one before it, since the release needs an entry of its
  // own. A touch that slides off still reports the move, then a cancel in place of the end; one
  // that comes back in time ends as a normal click. A touch that begins outside stays unknown to
  // the button even when it moves in.
  const std::vector<Gesture> gestures = {
      {"tap", {kInside, kInside}, {T::BEGAN, T::ENDED}, 1},
      {"move within", {kInside, kInside2, kInside2}, {T::BEGAN, T::MOVED, T::ENDED}, 1},
      {"slide off", {kInside, kOutside, kOutside}, {T::BEGAN, T::MOVED, T::CANCELED}, 0},
      {"off and back", {kInside, kOutside, kInside2, kInside2}, {T::BEGAN, T::MOVED, T::MOVED, T::ENDED}, 1},
      {"begins outside", {kOutside, kInside, kInside}, {}, 0},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.name);
    events.clear();
    clicks = 0;
    touchDown(g.path.front());
    // Writing i + 1 < size leaves out the last point, and a tap with two points makes no move at
    // all.
    for (std::size_t i = 1; i + 1 < g.path.size(); ++i) touchMove(g.path[i]);
    touchUp(g.path.back());
    EXPECT_EQ(events, g.events);
    EXPECT_EQ(clicks, g.clicks);
    EXPECT_FALSE(button->isHighlighted());
  }
}

// A panel popping in moves its buttons under a finger that stays put: the tap is still the
// button's. A finger that moved, or a button hidden meanwhile, takes nothing.
TEST_F(WidgetTouchTest, AButtonThatMovesUnderAStillFingerIsTapped) {
  const struct {
    const char* name;
    Vec2 release;
    bool hide;
    std::vector<T> events;
    int clicks;
  } cases[] = {
      {"still", kInside, false, {T::BEGAN, T::ENDED}, 1},
      {"within a tap's slop", kInside + Vec2(kTapSlop - 1, 0), false, {T::BEGAN, T::ENDED}, 1},
      {"moved off", kInside + Vec2(kTapSlop + 1, 0), false, {T::BEGAN, T::CANCELED}, 0},
      {"hidden meanwhile", kInside, true, {T::BEGAN, T::CANCELED}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    clicks = 0;
    button->setPosition(240, 400);
    button->setVisible(true);
    touchDown(kInside);
    button->setPosition(240, 300);  // its box is now y 275 … 325: the finger is off it
    button->setVisible(!c.hide);
    touchUp(c.release);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(WidgetTouchTest, CancelledTouchReportsCancelled) {
  touchDown(kInside);
  // The touch is cancelled while still inside the button, so the position alone would allow a
  // click; the cancel has to rule it out.
  director()->getEventDispatcher()->injectTouchCancelled(0, kInside);
  EXPECT_EQ(events, (std::vector<T>{T::BEGAN, T::CANCELED}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTouchTest, DisabledButtonNeverFires) {
  button->setEnabled(false);
  tap(kInside);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->getLook(), Button::Look::DISABLED);

  button->setEnabled(true);
  touchDown(kInside);
  // The press began on an enabled button, so it must still be closed for the listener, but as a
  // cancel and without a click.
  button->setEnabled(false);  // disabled while held
  touchUp(kInside);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events.back(), T::CANCELED);
}

TEST_F(WidgetTouchTest, UntouchableInvisibleOrHiddenParentTakesNoTouch) {
  Node* holder = Node::create();
  // Removing the button drops its parent's reference. The extra one keeps it alive until the new
  // holder has taken its own.
  button->retain();
  button->removeFromParent();
  holder->addChild(button);
  button->release();
  scene->addChild(holder);

  struct Case {
    const char* name;
    bool touchEnabled, visible, holderVisible;
    int clicks;
  };
  // All three flags are set anew in each round, so a flag turned off in one case does not carry
  // over into the next. The first case shows that the button still works under its new parent.
  for (const Case c : {Case{"all on", true, true, true, 1}, Case{"untouchable", false, true, true, 0},
                       Case{"invisible", true, false, true, 0}, Case{"hidden parent", true, true, false, 0}}) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    button->setTouchEnabled(c.touchEnabled);
    button->setVisible(c.visible);
    holder->setVisible(c.holderVisible);
    tap(kInside);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(WidgetTouchTest, HitTestFollowsTheWorldTransform) {
  Node* turned = Node::create();
  turned->setPosition(100, 100);
  turned->setRotation(90);  // clockwise: the local x axis points down the screen
  turned->setScale(2);
  Layout* box = Layout::create();
  // With the turn and the scale of 2, local (x, y) lands at (100 + 2y, 100 - 2x). The box
  // therefore covers world x 100 … 120 and y 60 … 100, taller than it is wide.
  box->setContentSize({20, 10});  // local 0 … 20 × 0 … 10
  box->setTouchEnabled(true);
  int hits = 0;
  box->addClickEventListener([&](Ref*) { ++hits; });
  turned->addChild(box);
  scene->addChild(turned);

  tap({110, 70});  // local (15, 2.5)
  EXPECT_EQ(hits, 1);
  tap({130, 90});  // local (5, 7.5) would be at (115, 90): this is local (5, 15), outside
  EXPECT_EQ(hits, 1);
  tap({90, 70});  // left of the turned box
  EXPECT_EQ(hits, 1);
}

TEST_F(WidgetTouchTest, TopWidgetSwallowsTheTouch) {
  Button* cover = Button::create(PictureRef{});
  cover->setContentSize({100, 50});
  cover->setPosition(240, 400);
  int coverClicks = 0;
  cover->addClickEventListener([&](Ref*) { ++coverClicks; });
  scene->addChild(cover);  // drawn later, so on top
  // Both buttons cover this point and both are enabled, so only the swallowing decides that the
  // lower one gets nothing.
  tap(kInside);
  EXPECT_EQ(coverClicks, 1);
  EXPECT_EQ(clicks, 0);

  // Without swallowing, the same tap goes on to the button below after the cover has clicked, and
  // both counters rise.
  cover->setSwallowTouches(false);
  tap(kInside);
  EXPECT_EQ(coverClicks, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, ButtonAddedAgainStillClicks) {
  button->retain();
  button->removeFromParent();  // cleanup drops its listener
  tap(kInside);
  EXPECT_EQ(clicks, 0);
  // Returning to the scene must register the button for touches again, while the click callback
  // set in SetUp has survived the removal.
  scene->addChild(button);
  button->release();
  tap(kInside);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, ListenerMayRemoveTheButton) {
  // The button is removed while its own touch is still being handled, so the code that called the
  // listener must cope with that. The frame afterwards runs the engine once more with the button
  // gone.
  button->addClickEventListener([&](Ref*) { button->removeFromParent(); });
  tap(kInside);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  frames(1);
}

TEST_F(WidgetTouchTest, PressedActionZoomsTheContentWhileHeld) {
  button->setPressedActionEnabled(true);
  button->setZoomScale(0.2f);
  touchDown(kInside);
  EXPECT_EQ(button->getLook(), Button::Look::PRESSED);
  // Ten frames are enough for the zoom to finish, at 1 + 0.2 = 1.2. Only the content node is
  // scaled, so a scale that the game gives the button is not overwritten.
  frames(10);
  EXPECT_FLOAT_EQ(button->getContentNode()->getScale(), 1.2f);
  EXPECT_FLOAT_EQ(button->getScale(), 1) << "the button's own scale is the game's";
  touchUp(kInside);
  frames(10);
  EXPECT_FLOAT_EQ(button->getContentNode()->getScale(), 1);
  EXPECT_EQ(button->getLook(), Button::Look::NORMAL);

  // With the pressed action off, holding the button must leave the content at its normal scale.
  button->setPressedActionEnabled(false);
  touchDown(kInside);
  frames(10);
  EXPECT_FLOAT_EQ(button->getContentNode()->getScale(), 1);
  touchUp(kInside);
}

TEST_F(WidgetTouchTest, NotBrightLooksDisabledButStillClicks) {
  // Brightness changes only the look. Unlike setEnabled(false), it leaves touches and clicks
  // working.
  button->setBright(false);
  EXPECT_EQ(button->getLook(), Button::Look::DISABLED);
  tap(kInside);
  EXPECT_EQ(clicks, 1);
  button->setBright(true);
  EXPECT_EQ(button->getLook(), Button::Look::NORMAL);
}

}  // namespace
}  // namespace eng::ui::test
