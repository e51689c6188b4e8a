/*
 * Runs the built-in actions on a node of a live scene and checks on which frame they end and what
 * state they leave. A test gives an action to the node, advances by frames of kFrame or of a
 * chosen length, then reads the node and its count of running actions. Durations become frame
 * numbers at 60 a second, so 0.3 s ends on frame 18. The fixture's node starts as the scene's one
 * child, which the tests that count children build on. The later tests turn to stopping,
 * restarting and removal while actions run.
 */
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

class ActionTiming : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = startScene();
    node = Node::create();
    scene->addChild(node);
  }
  // Steps frames until `done` holds; returns the frame number (1-based) or -1.
  template <class F>
  int framesUntil(F done, int limit = 400, float dt = kFrame) {
    for (int f = 1; f <= limit; ++f) {
      frames(1, dt);
      if (done()) return f;
    }
    return -1;
  }
  Scene* scene = nullptr;
  Node* node = nullptr;
};

TEST_F(ActionTiming, FinishesOnTheFrameWhereItsDurationIsReached) {
  // Neither 1/60 nor a duration such as 0.1 is exact in binary, so summed frame times can fall a
  // hair short of the duration. The table pins the frame all the same: 0.45 s is 27 frames, not
  // 28.
  const struct {
    float duration;
    int frame;
  } cases[] = {{0.1f, 6}, {0.2f, 12}, {0.25f, 15}, {0.3f, 18}, {0.45f, 27}, {0.5f, 30}, {1.0f, 60}, {2.0f, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    // The case before ended at (100, 50). Starting from there, the node would already be at its
    // goal and the check inside the loop would fail.
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(c.duration, {100, 50}));
    int frame = 0;
    // The cap turns an action that never ends into a failed comparison instead of an endless loop.
    while (node->getNumberOfRunningActions() > 0 && frame < 400) {
      frames(1);
      ++frame;
      if (node->getNumberOfRunningActions() > 0) {
        EXPECT_NE(node->getPosition(), Vec2(100, 50));
      }
    }
    EXPECT_EQ(frame, c.frame);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));  // exactly, not nearly
  }
}

TEST_F(ActionTiming, CallbacksOfASequenceFireInOrderOnTheFrameTheyAreReached) {
  std::vector<std::pair<std::string, int>> log;
  int frame = 0;
  // The name is copied, but log and frame are captured by reference, so each entry takes the frame
  // number current when the callback fires.
  auto note = [&](const char* name) { return CallFunc::create([&log, &frame, name] { log.emplace_back(name, frame); }); };
  node->runAction(Sequence::create(MoveBy::create(0.3f, {30, 0}), note("a"), note("b"), DelayTime::create(0.2f),
                                   note("c"), nullptr));
  // Counts in the outer variable on purpose, since that is the one the callbacks read.
  for (frame = 1; frame <= 40; ++frame) frames(1);
  // 0.3 s is 18 frames. Callbacks take no time, so a and b share that frame, and 0.2 s more, 12
  // frames, brings c to frame 30.
  const std::vector<std::pair<std::string, int>> expected = {{"a", 18}, {"b", 18}, {"c", 30}};
  EXPECT_EQ(log, expected);
}

TEST_F(ActionTiming, ALongFrameRunsEveryPartItCoversInOrder) {
  std::vector<std::string> log;
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("a"); }),
                                   DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("b"); }),
                                   DelayTime::create(1.0f), CallFunc::create([&] { log.push_back("c"); })));
  // A single frame of 0.25 s passes the marks at 0.1 and 0.2 s and leaves 0.05 s for the long
  // delay. Both callbacks must fire within it, and the sequence stays active for c.
  frames(1, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, ASequenceCarriesTheUnusedTimeIntoTheNextAction) {
  node->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10})));
  // The first move uses 0.1 s of the 0.15 s. The other 0.05 s is half of the second move, hence y
  // = 5; without the carry y would still be 0.
  frames(1, 0.15f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  EXPECT_FLOAT_EQ(node->getPositionY(), 5);
  frames(1, 0.05f);
  EXPECT_EQ(node->getPosition(), Vec2(10, 10));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SpawnOfMixedLengthsEndsWithItsLongestPart) {
  int calledAt = -1, afterAt = -1;
  int frame = 0;
  // The spawn lasts as long as its fade, 0.5 s or 30 frames. The move is done on frame 12 and the
  // inner callback fires on frame 6, but the outer callback has to wait for the fade.
  node->runAction(Sequence::create(
      Spawn::create(MoveTo::create(0.2f, {20, 0}),
                    Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { calledAt = frame; })),
                    FadeTo::create(0.5f, 0)),
      CallFunc::create([&] { afterAt = frame; })));
  // Stops one frame short of the end, to show that the finished parts don't end the spawn early.
  for (frame = 1; frame <= 29; ++frame) {
    frames(1);
    if (frame == 12) {
      EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    }
  }
  EXPECT_EQ(calledAt, 6);
  EXPECT_EQ(afterAt, -1);
  EXPECT_GT(node->getOpacity(), 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // The loop left frame at 30, so that is the number the outer callback records here.
  frames(1);
  EXPECT_EQ(afterAt, 30);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatRunsItsActionTheGivenNumberOfTimes) {
  std::vector<int> at;
  int frame = 0;
  node->runAction(Repeat::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { at.push_back(frame); })), 3));
  // Three rounds of 6 frames are over on frame 18; the 12 frames after that would expose a fourth
  // round.
  for (frame = 1; frame <= 30; ++frame) frames(1);
  EXPECT_EQ(at, (std::vector<int>{6, 12, 18}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatForeverKeepsItsPeriodAndCounts) {
  int count = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(ScaleTo::create(0.25f, 1.25f), ScaleTo::create(0.2f, 1.0f), CallFunc::create([&] { ++count; }))));
  // One round is 0.25 + 0.2 = 0.45 s, or 27 frames. Ten rounds must give a count of exactly 10, so
  // time lost or gained at the seams would show up.
  frames(27 * 10);
  EXPECT_EQ(count, 10);
  // Frame 270 is the end of a round, so the scale is exactly the 1.0 of its second part.
  EXPECT_EQ(node->getScale(), 1.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, EveryActionEndsInItsExactFinalState) {
  // Each case holds a factory, so its action is made just before it runs and need not be kept
  // alive through the frames of earlier cases.
  const struct {
    const char* name;
    std::function<Action*()> make;
    std::function<void(Node*)> check;
  } cases[] = {
      {"MoveTo", [] { return MoveTo::create(0.3f, {13.7f, -2.1f}); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(13.7f, -2.1f)); }},
      {"MoveBy", [] { return MoveBy::create(0.3f, {5, 7}); }, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(15, 27)); }},
      {"ScaleTo xy", [] { return ScaleTo::create(0.2f, 1.2f, 0.8f); },
       [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.2f); EXPECT_EQ(n->getScaleY(), 0.8f); }},
      {"ScaleBy", [] { return ScaleBy::create(0.2f, 3); }, [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.5f); }},
      {"FadeOut", [] { return FadeOut::create(0.8f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
      {"FadeIn", [] { return FadeIn::create(0.25f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
      {"FadeTo", [] { return FadeTo::create(0.25f, 77); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
      {"RotateBy", [] { return RotateBy::create(0.5f, 720); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 750); }},
      {"RotateTo", [] { return RotateTo::create(0.5f, 90); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 90); }},
      {"JumpTo", [] { return JumpTo::create(0.5f, {40, 60}, 30, 2); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(40, 60)); }},
      {"JumpBy", [] { return JumpBy::create(0.5f, {1, 2}, 30, 3); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(11, 22)); }},
      {"BezierTo", [] { return BezierTo::create(0.7f, {{0, 100}, {100, 100}, {33.3f, 44.4f}}); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(33.3f, 44.4f)); }},
      {"Blink", [] { return Blink::create(4, 10); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
      {"Hide", [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from this same state, because the relative actions build on it: MoveBy
    // gives (10 + 5, 20 + 7) = (15, 27), ScaleBy 0.5 * 3 = 1.5, and RotateBy 30 + 720 = 750, which
    // is not wrapped to a single turn.
    node->setPosition(10, 20);
    node->setScale(0.5f);
    node->setOpacity(128);
    node->setRotation(30);
    node->setVisible(true);
    node->runAction(c.make());
    // 300 frames are 5 s, enough for the longest case, the blink of 4 s.
    frames(300);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    c.check(node);
  }
}

TEST_F(ActionTiming, InBetweenValuesFollowTheCurve) {
  node->setPosition(0, 0);
  node->runAction(JumpBy::create(1.0f, {100, 0}, 40, 1));
  // Halfway, a jump of height 40 is at 4 * 40 * 0.5 * 0.5 = 40, with half of the distance covered.
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 40, 1e-3);  // the top of the one jump

  // The jump is only half done and would otherwise run on beside the next action.
  node->stopAllActions();
  node->setRotation(350);
  node->runAction(RotateTo::create(1.0f, 10));  // the short way: +20 degrees, not -340
  // Half of +20 degrees gives 360; the long way round would be at 180 here.
  frames(30);
  EXPECT_NEAR(node->getRotation(), 360, 1e-3);

  node->stopAllActions();
  node->setVisible(true);
  node->runAction(Blink::create(1.0f, 2));  // each half: hidden, then shown
  // Two blinks in 1 s take 30 frames each, hidden for the first 15. Frame 6 falls in the hidden
  // half and frame 18, after the next 12, in the shown one.
  frames(6);
  EXPECT_FALSE(node->isVisible());
  frames(12);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTiming, TagsFindAndStopOneAction) {
  Action* move = MoveBy::create(1, {10, 0});
  move->setTag(7);
  node->runAction(move);
  node->runAction(RotateBy::create(1, 90));
  EXPECT_EQ(node->getActionByTag(7), move);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  // Stopped before any frame has run, so the move leaves no trace while the untagged rotation
  // completes its 90 degrees.
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(60);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  EXPECT_EQ(node->getRotation(), 90);
}

TEST_F(ActionTiming, StoppingAllActionsFromOwnCallbackIsSafe) {
  bool called = false;
  node->runAction(RotateBy::create(1, 90));
  node->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] {
                                     called = true;
                                     // Stops the very sequence that is making this call, along
                                     // with the rotation beside it. The manager has to cope with
                                     // its list changing under it, and the move by 100 must not
                                     // start.
                                     node->stopAllActions();
                                   }),
                                   MoveBy::create(0.1f, {100, 0})));
  frames(6);
  EXPECT_TRUE(called);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // Read instead of computed: what matters is that the angle no longer changes once everything is
  // stopped.
  const float rotation = node->getRotation();
  frames(30);
  EXPECT_EQ(node->getPosition(), Vec2(10, 0));
  EXPECT_EQ(node->getRotation(), rotation);
}

TEST_F(ActionTiming, ACallbackMayStartTheNextActionOnItsOwnNode) {
  int rounds = 0;
  // Captured by reference, so the callback can call it again. A new round is only queued from
  // there and runs in later frames, so the calls don't nest deeper with each round.
  std::function<void()> arm = [&] {
    node->runAction(Sequence::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([&] {
                                       ++rounds;
                                       arm();
                                     })));
  };
  arm();
  frames(60);
  // Started in the callback of frame 6, the next one gets its first time on
  // frame 7 and ends on frame 12: no frame is lost between rounds.
  EXPECT_EQ(rounds, 10);
  // The tenth callback, on frame 60, has already started round eleven.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, RemoveSelfDestroysTheUnheldNodeByTheEndOfTheFrame) {
  bool destroyed = false;
  // No RefPtr is taken, so the scene's hold is what keeps the probe alive and removal is enough to
  // destroy it. The flag reports when that happens.
  Probe* probe = Probe::create(&destroyed);
  scene->addChild(probe);
  probe->runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
  // The fade ends on frame 18, so the probe must still exist after 17 frames and be gone after one
  // more.
  frames(17);
  EXPECT_FALSE(destroyed);
  frames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTiming, ReverseAndCloneOfBuiltInActions) {
  node->setPosition(0, 0);
  auto* there = Sequence::create(MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.2f, {0, 5}));
  // The reverse plays the reversed parts in the opposite order: first (0, -5), then (-10, 0). The
  // node passes (10, 0) on frame 12 and (10, 5) on frame 24, and is back at the start on frame 48.
  node->runAction(Sequence::create(there, there->reverse()));
  frames(12);
  EXPECT_EQ(node->getPosition(), Vec2(10, 0));
  frames(12);
  EXPECT_EQ(node->getPosition(), Vec2(10, 5));
  frames(24);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));

  // A move to an absolute point has no reverse, so the result is null, and a sequence with one
  // such part has none either.
  EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
  EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {1, 1}))->reverse(), nullptr);
  auto* clone = Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.3f, 2))->clone();
  EXPECT_FLOAT_EQ(clone->getDuration(), 0.5f);
}

// The manager's bookkeeping as nodes come and go: some stop their actions (enough to make it
// compact its lists), some are destroyed with actions running, and new nodes, which may be
// built in the destroyed nodes' memory, start with none of their predecessors' actions.
TEST_F(ActionTiming, NodesKeepTheirOwnActionsWhileOthersComeAndGo) {
  std::vector<Node*> nodes;
  for (int i = 0; i < 12; ++i) {
    Node* n = Node::create();
    scene->addChild(n);
    // 60 points in 1 s is one point per frame, so a position below tells how many frames the move
    // has run.
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    n->runAction(Sequence::create(DelayTime::create(2.0f), RemoveSelf::create()));
    nodes.push_back(n);
  }
  frames(6);
  for (int i = 0; i < 12; i += 2) nodes[i]->stopAllActions();  // half drop theirs
  // Removes nodes 1, 5 and 9, which leaves 3, 7 and 11 as the nodes with both actions running.
  for (int i = 1; i < 12; i += 4) nodes[i]->removeFromParent();  // three die with actions
  std::vector<Node*> newcomers;
  for (int i = 0; i < 3; ++i) {
    Node* n = Node::create();
    scene->addChild(n);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "newcomer " << i;
    newcomers.push_back(n);
  }
  newcomers[0]->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
  frames(6);
  for (int i = 0; i < 12; ++i) {
    // These nodes were removed and nothing holds them, so their pointers must not be used any
    // more.
    if (i % 4 == 1) continue;
    const bool running = i % 2 == 1;
    EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), running ? 2u : 0u) << "node " << i;
    // The survivors have moved for 6 + 6 = 12 frames, while the even nodes were stopped after 6.
    EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), running ? 12.0f : 6.0f) << "node " << i;
  }
  EXPECT_FLOAT_EQ(newcomers[0]->getPositionY(), 6.0f);
  EXPECT_EQ(newcomers[1]->getNumberOfRunningActions(), 0u);
  frames(120);  // the survivors' RemoveSelf ends them
  // RemoveSelf is due on frame 120 and 132 have run by now. What is left is the fixture's node,
  // the six whose actions were stopped and the three newcomers.
  EXPECT_EQ(scene->getChildrenCount(), 1u + 6u + 3u);
}

}  // namespace
}  // namespace eng::test
