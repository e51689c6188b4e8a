// A game-defined interval action, written the way game code writes one: a
// jitter around the start position that puts the target back when it stops.
#include <cmath>

#include "engine/core/actions.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

// The base class keeps the time and calls in: startWithTarget notes where the target is, update
// moves it around that point, and stop brings it back both at the end and when the action is cut
// short.
class Jitter : public ActionInterval {
 public:
  static Jitter* create(float duration, float strengthX, float strengthY) {
    auto* a = new Jitter();
    a->initWithDuration(duration, strengthX, strengthY);
    // Gives up the reference that came with new, so a caller who needs the action for longer has
    // to hold it in a RefPtr.
    a->autorelease();
    return a;
  }
  bool initWithDuration(float duration, float strengthX, float strengthY) {
    ActionInterval::initWithDuration(duration);
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    return true;
  }
  Jitter* clone() const override { return create(duration_, strengthX_, strengthY_); }
  // A jitter has no direction to undo; negating the strengths only swaps which corner comes first.
  Jitter* reverse() const override { return create(duration_, -strengthX_, -strengthY_); }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    // Taken at the start and not at creation, so inside a sequence the jitter centres on wherever
    // the previous action left the target.
    start_ = target->getPosition();
    updates_ = 0;
  }
  // Alternates between the two corners; the progress value is ignored.
  void update(float) override {
    // Even updates go to the plus corner and odd ones to the minus corner. With a non-zero
    // strength the target is thus never at its start while the action runs.
    const float sign = (updates_++ % 2) ? -1.f : 1.f;
    target_->setPosition(start_ + Vec2(sign * strengthX_, sign * strengthY_));
  }
  void stop() override {
    // The target is put back before the base class is called, so this doesn't depend on what the
    // base does with target_.
    target_->setPosition(start_);
    ActionInterval::stop();
  }
  float strengthX() const { return strengthX_; }

 private:
  Vec2 start_;
  float strengthX_ = 0, strengthY_ = 0;
  int updates_ = 0;
};

class CustomAction : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = startScene();
    node = Node::create();
    node->setPosition(100, 200);
    scene->addChild(node);
  }
  Scene* scene = nullptr;
  Node* node = nullptr;
};

TEST_F(CustomAction, RunsForItsDurationStaysWithinItsStrengthAndPutsTheTargetBack) {
  node->runAction(Jitter::create(1.0f, 1, 2));
  // Stops at frame 59, because on frame 60 the action ends and the start position is correct
  // again.
  for (int f = 1; f < 60; ++f) {
    frames(1);
    EXPECT_LE(std::fabs(node->getPositionX() - 100), 1);
    EXPECT_LE(std::fabs(node->getPositionY() - 200), 2);
    EXPECT_NE(node->getPosition(), Vec2(100, 200));
  }
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(node->getPosition(), Vec2(100, 200));
}

TEST_F(CustomAction, StoppingEarlyPutsTheTargetBack) {
  node->runAction(Jitter::create(1.0f, 1, 1));
  frames(7);
  EXPECT_NE(node->getPosition(), Vec2(100, 200));
  node->stopAllActions();
  EXPECT_EQ(node->getPosition(), Vec2(100, 200));
}

TEST_F(CustomAction, RemovingTheTargetStopsItWhereItStarted) {
  node->runAction(Jitter::create(1.0f, 1, 1));
  frames(3);
  // The scene's hold ends with the removal; without this one the position could not be read
  // afterwards.
  RefPtr<Node> held(node);
  node->removeFromParent();
  EXPECT_EQ(node->getPosition(), Vec2(100, 200));
}

TEST_F(CustomAction, ReverseAndCloneAreIndependentCopies) {
  auto* jitter = Jitter::create(0.5f, 3, 4);
  RefPtr<Jitter> reversed(jitter->reverse());
  RefPtr<Jitter> copy(jitter->clone());
  EXPECT_EQ(reversed->getDuration(), 0.5f);
  EXPECT_EQ(reversed->strengthX(), -3);
  EXPECT_EQ(copy->strengthX(), 3);
  EXPECT_NE(copy.get(), jitter);

  Node* other = Node::create();
  other->setPosition(10, 10);
  scene->addChild(other);
  node->runAction(jitter);
  other->runAction(copy.get());
  // The first update goes to the plus corner: (100 + 3, 200 + 4) and (10 + 3, 10 + 4). Each copy
  // works from its own start.
  frames(1);
  EXPECT_EQ(node->getPosition(), Vec2(103, 204));
  EXPECT_EQ(other->getPosition(), Vec2(13, 14));
  frames(30);
  EXPECT_EQ(node->getPosition(), Vec2(100, 200));
  EXPECT_EQ(other->getPosition(), Vec2(10, 10));
}

TEST_F(CustomAction, WorksInsideSequencesRepeatsAndTheirReverse) {
  int doneAt = -1;
  int frame = 0;
  auto* seq = Sequence::create(MoveBy::create(0.2f, {10, 0}), Jitter::create(0.3f, 1, 1));
  node->runAction(Sequence::create(Repeat::create(seq, 2), seq->reverse(), CallFunc::create([&] { doneAt = frame; })));
  for (frame = 1; frame <= 100; ++frame) frames(1);
  // Two rounds of 0.5 s, then the reverse (jitter, then move back) of 0.5 s.
  EXPECT_EQ(doneAt, 90);
  // From x = 100 the two rounds reach 120 and the reverse takes 10 back. The jitters add nothing,
  // as each one restores its own start.
  EXPECT_EQ(node->getPosition(), Vec2(110, 200));
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Counts its stops; touches the target in stop() like a shake does.
class Counting : public ActionInterval {
 public:
  static Counting* create(int* stops) {
    auto* a = new Counting();
    a->initWithDuration(1);
    // The counter belongs to the test and is shared by clones, so it has to outlive them all.
    a->stops_ = stops;
    a->autorelease();
    return a;
  }
  Counting* clone() const override { return create(stops_); }
  void stop() override {
    ++*stops_;
    // Writes to the target, so calling stop() for a node already being destroyed would touch a
    // dying object. The test below relies on that call not being made.
    target_->setPosition(0, 0);
    ActionInterval::stop();
  }

 private:
  int* stops_ = nullptr;
};

TEST_F(CustomAction, StopRunsOnRemovalButNotOnTheDestructionOfAnUnheldNode) {
  int stops = 0;
  node->runAction(Counting::create(&stops));
  node->removeFromParent();  // cleanup: the action is stopped, the node then freed
  EXPECT_EQ(stops, 1);

  bool destroyed = false;
  Probe* probe = Probe::create(&destroyed);
  scene->addChild(probe);
  probe->runAction(Counting::create(&stops));
  // Without cleanup the action is not stopped. When the probe is then destroyed, its action has to
  // be dropped silently, so the count stays at 1.
  probe->removeFromParentAndCleanup(false);  // paused, and nobody holds it
  frames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(stops, 1);
}

TEST_F(CustomAction, ARunningActionCannotBeRunTwice) {
  Node* other = Node::create();
  scene->addChild(other);
  // Held here because the same object is run again after the node has finished with it.
  RefPtr<MoveBy> move(MoveBy::create(0.1f, {10, 0}));
  node->runAction(move.get());
  // Both of these calls are ignored while the move is running, so node ends at 110 and not 120.
  other->runAction(move.get());
  node->runAction(move.get());
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
  frames(6);
  EXPECT_EQ(node->getPosition(), Vec2(110, 200));
  other->runAction(move.get());  // done: may run again
  frames(6);
  EXPECT_EQ(other->getPosition(), Vec2(10, 0));
}

}  // namespace
}  // namespace eng::test
