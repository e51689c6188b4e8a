// Timelines: frame timing at different speeds, looping, the last-frame
// callback and the values tracks give the nodes they name.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline.h"
#include "tests/engine_ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

// Box moves right 60 points over frames 0 … 60; its inner dot fades in with a
// quadratic ease over 0 … 40 and shows from frame 10.
constexpr const char* kLayout = R"({
  "layout": 1,
  "root": {"kind": "node", "name": "Root", "children": [
    {"kind": "node", "name": "Box", "children": [{"kind": "node", "name": "Dot"}]}
  ]},
  "timeline": {
    "duration": 90,
    "animations": [{"name": "open", "from": 0, "to": 20}],
    "tracks": [
      {"node": "Box", "property": "position",
       "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 60, "value": [60, 30]}]},
      {"node": "Box/Dot", "property": "opacity",
       "keys": [{"frame": 0, "value": 0, "ease": "quadIn"}, {"frame": 40, "value": 200}]},
      {"node": "Box/Dot", "property": "visible",
       "keys": [{"frame": 0, "value": false}, {"frame": 10, "value": true}]},
      {"node": "Box", "property": "rotation",
       "keys": [{"frame": 20, "value": [0, 0]}, {"frame": 30, "value": [0, -180]}]}
    ]
  }
})";

class TimelineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    writeAsset("Anim.layout.json", kLayout);
    root = LayoutLoader::createNode("Anim.csb");
    ASSERT_NE(root, nullptr);
    // The node tree and its timeline are created by separate calls on the same file. The timeline
    // has an effect on the nodes only once it runs on the root, below which its tracks look up
    // names such as Box/Dot.
    timeline = LayoutLoader::createTimeline("Anim.csb");
    ASSERT_NE(timeline, nullptr);
    root->runAction(timeline);
    scene = startScene(root);
    box = root->getChildByName("Box");
    dot = box->getChildByName("Dot");
  }

  Scene* scene = nullptr;
  Node* root = nullptr;
  Timeline* timeline = nullptr;
  Node* box = nullptr;
  Node* dot = nullptr;
};

struct Timing {
  float speed;
  int end;
  // Equals end / speed: frame 30 at speed 0.6 takes 50 steps.
  int steps;  // frames of 1/60 s until the end frame shows
};

TEST_F(TimelineTest, ReachesTheEndFrameAfterEndOverSixtyTimesSpeedSeconds) {
  for (const Timing t : {Timing{1, 30, 30}, Timing{0.6f, 30, 50}, Timing{1, 90, 90}, Timing{0.6f, 60, 100},
                         Timing{2, 60, 30}}) {
    SCOPED_TRACE(testing::Message() << "speed " << t.speed << " end " << t.end);
    int calls = 0;
    timeline->setTimeSpeed(t.speed);
    // Each round sets a new callback, because the counter it captures by reference lives only for
    // that round.
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->gotoFrameAndPlay(0, t.end, false);
    // One step short of the end the timeline must still be playing, so both an early and a late
    // finish are caught.
    frames(t.steps - 1);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_LT(timeline->getCurrentFrame(), t.end);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), t.end);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(calls, 1);
    frames(10);  // it stays on the end frame and calls back once
    EXPECT_EQ(timeline->getCurrentFrame(), t.end);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(TimelineTest, SlowSpeedShowsEachFrameAtItsOwnTime) {
  timeline->setTimeSpeed(0.6f);
  timeline->gotoFrameAndPlay(0, 60, false);
  frames(5);  // 5/60 s at 0.6 is exactly frame 3
  EXPECT_EQ(timeline->getCurrentFrame(), 3);
  EXPECT_FLOAT_EQ(box->getPositionX(), 3);
  // Six steps at 0.6 make 3.6, and the frame shown is the whole part, 3. Box moves one point a
  // frame, so its x reads as the frame number.
  frames(1);
  EXPECT_EQ(timeline->getCurrentFrame(), 3);
}

TEST_F(TimelineTest, LoopStartsOverAndCallsBackEachTime) {
  int calls = 0;
  timeline->setLastFrameCallFunc([&] { ++calls; });
  timeline->gotoFrameAndPlay(10, 30, true);
  EXPECT_EQ(timeline->getCurrentFrame(), 10);
  frames(19);
  EXPECT_EQ(timeline->getCurrentFrame(), 29);
  // The 20th step reaches frame 30, and the same step calls back and returns to frame 10, so the
  // end frame is not seen from outside.
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timeline->getCurrentFrame(), 10);
  // With a range of 20 frames, 45 steps are two full rounds and 5 more: two further calls, then
  // frame 10 + 5 = 15.
  frames(45);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(timeline->getCurrentFrame(), 15);
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_FLOAT_EQ(box->getPositionX(), 15);
}

TEST_F(TimelineTest, TracksInterpolateWithTheirEaseAndSwitchAtKeys) {
  struct Expect {
    int frame;
    Vec2 position;
    uint8_t opacity;
    bool visible;
    float skewY;
  };
  // Opacity follows 200 × (frame / 40)², rounded to the nearest whole: frame 9 gives 10.1 and so
  // 10, frame 10 gives 12.5 and so 13, frame 25 gives 78.1 and so 78. Visibility has no values in
  // between and switches at frame 10. Rotation holds its first value before frame 20, and all
  // tracks hold their last value up to frame 90.
  for (const Expect e : {Expect{0, {0, 0}, 0, false, 0}, Expect{9, {9, 4.5f}, 10, false, 0},
                         Expect{10, {10, 5}, 13, true, 0}, Expect{20, {20, 10}, 50, true, 0},
                         Expect{25, {25, 12.5f}, 78, true, -90}, Expect{60, {60, 30}, 200, true, -180},
                         Expect{90, {60, 30}, 200, true, -180}}) {
    SCOPED_TRACE(testing::Message() << "frame " << e.frame);
    // The jump must set the nodes at once, as no frame runs before the checks.
    timeline->gotoFrameAndPause(e.frame);
    EXPECT_EQ(timeline->getCurrentFrame(), e.frame);
    EXPECT_FLOAT_EQ(box->getPositionX(), e.position.x);
    EXPECT_FLOAT_EQ(box->getPositionY(), e.position.y);
    EXPECT_EQ(dot->getOpacity(), e.opacity);
    EXPECT_EQ(dot->isVisible(), e.visible);
    EXPECT_FLOAT_EQ(box->getRotationSkewY(), e.skewY);
  }
}

TEST_F(TimelineTest, PauseHoldsTheFrameAndResumeGoesOn) {
  // Without an end frame the range runs to the duration of 90 given in the file.
  timeline->gotoFrameAndPlay(0, false);
  frames(12);
  timeline->pause();
  // Time spent in pause must not be made up later: 12 frames before it and 3 after it give 15.
  frames(30);
  EXPECT_EQ(timeline->getCurrentFrame(), 12);
  EXPECT_FALSE(timeline->isPlaying());
  timeline->resume();
  frames(3);
  EXPECT_EQ(timeline->getCurrentFrame(), 15);
  EXPECT_EQ(timeline->getEndFrame(), 90);
}

TEST_F(TimelineTest, NamedAnimationPlaysItsRange) {
  // The name stands for the range 0 … 20 from the file's animations. An unknown name returns
  // false, as the last check shows.
  EXPECT_TRUE(timeline->play("open", false));
  EXPECT_EQ(timeline->getStartFrame(), 0);
  EXPECT_EQ(timeline->getEndFrame(), 20);
  frames(20);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_FALSE(timeline->play("close", false));
}

TEST_F(TimelineTest, StoppedTimelineCanRunAgainAndStillPlays) {
  // Stopping the actions drops the root's hold on the timeline. The extra reference keeps it alive
  // until the root runs it again, after which it can be given back.
  timeline->retain();
  root->stopAllActions();
  frames(1);
  root->runAction(timeline);
  timeline->release();
  timeline->gotoFrameAndPlay(0, 30, false);
  frames(30);
  EXPECT_EQ(timeline->getCurrentFrame(), 30);
  EXPECT_FLOAT_EQ(box->getPositionX(), 30);
}

TEST_F(TimelineTest, CallbackMayStopTheTimelineAndRemoveItsNode) {
  // The callback fires in the middle of the timeline's own step and takes away the node that runs
  // it. The two frames at the end check that the engine goes on without touching the removed node.
  timeline->setLastFrameCallFunc([&] { root->removeFromParent(); });
  timeline->gotoFrameAndPlay(0, 5, false);
  frames(5);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  frames(2);
}

TEST_F(TimelineTest, FileWithoutTimelineGivesAnEmptyOneAndMissingFileNone) {
  writeAsset("Still.layout.json", R"({"layout": 1, "root": {"kind": "node"}})");
  Timeline* still = LayoutLoader::createTimeline("Still.csb");
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->getDuration(), 0);
  // Messages from the first half are discarded, so the count covers only the missing file. A file
  // without a timeline gives an object of duration 0, whereas a missing file gives null.
  logs.clear();
  EXPECT_EQ(LayoutLoader::createTimeline("Nowhere.csb"), nullptr);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Nowhere.layout.json"), std::string::npos) << logs[0];
}

}  // namespace
}  // namespace eng::ui::test
