/*
 * Checks the shake action on a node resting at (100, 200): it stays within its strength on each
 * axis and puts the node back whether it runs out or is stopped. Tests step single frames of a
 * sixtieth of a second, so a duration converts directly into a frame count. The random seed is
 * fixed, which makes each run repeat the same offsets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/services/random.h"
#include "game/board/kl_shake.h"
#include "tests/support/engine_test.h"

namespace {

class ShakeTest : public gbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::rng::srand48(3);
    node = eng::Node::create();
    node->setPosition(100, 200);
    scene = startScene(node);
    step();
  }
  void step() { frames(1); }

  eng::Scene* scene = nullptr;
  eng::Node* node = nullptr;
};

TEST_F(ShakeTest, StaysWithinItsStrengthAndReturnsHome) {
  struct Case {
    float sx, sy;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 0.5f}}) {
    node->runAction(KLShake::create(0.5f, c.sx, c.sy));
    float furthestX = 0, furthestY = 0;
    bool moved = false;
    // Half a second is 30 frames: 29 are watched while the shake runs, and the step after the loop
    // ends it.
    for (int frame = 0; frame < 29; ++frame) {
      step();
      const float dx = std::fabs(node->getPositionX() - 100), dy = std::fabs(node->getPositionY() - 200);
      furthestX = std::max(furthestX, dx);
      furthestY = std::max(furthestY, dy);
      moved = moved || dx > 0 || dy > 0;
    }
    EXPECT_LE(furthestX, c.sx) << c.sx;
    EXPECT_LE(furthestY, c.sy) << c.sy;
    // Strength 0 must leave the node still; any other case must really move it, or the limits
    // above would prove nothing.
    EXPECT_EQ(moved, c.sx > 0) << "strength " << c.sx;
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, 200));
  }
}

TEST_F(ShakeTest, StoppedEarlyPutsTheNodeBack) {
  KLShake* shake = KLShake::create(1.0f, 5);
  node->runAction(shake);
  // Ten of 60 frames, so the stop comes in the middle of the shake.
  for (int i = 0; i < 10; ++i) step();
  EXPECT_NE(node->getPosition(), eng::Vec2(100, 200));
  node->stopAction(shake);
  EXPECT_EQ(node->getPosition(), eng::Vec2(100, 200));
}

TEST_F(ShakeTest, ReverseAndCloneShakeForTheSameTime) {
  // Keeps the original alive over both passes, since no node ever runs it.
  eng::RefPtr<KLShake> shake(KLShake::create(0.25f, 2, 1));
  for (bool reversed : {true, false}) {
    // The cast gives both branches of the conditional one common pointer type.
    eng::FiniteTimeAction* copy = reversed ? static_cast<eng::FiniteTimeAction*>(shake->reverse()) : shake->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.25f);
    node->runAction(copy);
    for (int i = 0; i < 14; ++i) {
      step();
      EXPECT_LE(std::fabs(node->getPositionX() - 100), 2.0f);
    }
    step();
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, 200));
  }
}

TEST(RangeRand, LiesInTheHalfOpenRange) {
  eng::rng::srand48(11);
  for (int i = 0; i < 2000; ++i) {
    const float v = fgRangeRand(-1, 1);
    EXPECT_GE(v, -1.0f);
    EXPECT_LT(v, 1.0f);
  }
  // With equal bounds the range is empty, and the bound itself comes back.
  EXPECT_EQ(fgRangeRand(4, 4), 4.0f);
}

}  // namespace
