/*
 * Runs the ready-made panel, button, picture and prompt animations on a bare node and samples its
 * scale at set times. Each test starts an animation through KLBaseDataCenter, moves time on with
 * advance() and compares the node with expected values. The number of running actions tells
 * whether an animation has ended, repeats or has replaced another.
 */
#include <gtest/gtest.h>

#include "engine/core/actions.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "game/data/kl_base_data_center.h"
#include "tests/support/engine_test.h"

namespace {

class PanelActions : public gbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    node_ = eng::Node::create();
    startScene(node_.get());
  }
  void TearDown() override {
    // The node is released while the engine is still up; the base class takes that down next.
    node_ = nullptr;
    EngineTest::TearDown();
  }

  // The tolerance absorbs the rounding that builds up when time and scale advance in float steps.
  void expectScale(float x, float y, const char* when) {
    EXPECT_NEAR(node_->getScaleX(), x, 1e-3) << when;
    EXPECT_NEAR(node_->getScaleY(), y, 1e-3) << when;
  }

  eng::RefPtr<eng::Node> node_;
};

TEST_F(PanelActions, PanelPopsInOverItsFullSize) {
  KLBaseDataCenter::SetOpenPanelAct(node_.get());
  expectScale(0.8f, 0.8f, "at once");
  advance(0.1f);
  expectScale(1.15f, 1.15f, "0.1 s");
  advance(0.1f);
  expectScale(1.0f, 1.0f, "0.2 s");
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(PanelActions, ButtonPulsesRepeatEveryThreePointFourSeconds) {
  // The waits of one round add up to 1.5 + 4 * 0.1 + 1.5 = 3.4 s. A second round through the same
  // samples shows that the pulse repeats without drifting.
  struct Step {
    float after;
    float x, y;
  };
  struct Case {
    void (*start)(eng::Node*, float);
    const char* name;
    Step steps[6];
  } cases[] = {
      {KLBaseDataCenter::SetBtnAct,
       "SetBtnAct",
       {{1.5f, 0.8f, 0.7f}, {0.1f, 0.85f, 0.72f}, {0.1f, 0.7f, 0.7f}, {0.1f, 0.83f, 0.71f}, {0.1f, 0.8f, 0.7f},
        {1.5f, 0.8f, 0.7f}}},
      {KLBaseDataCenter::SetBtnAct1,
       "SetBtnAct1",
       {{1.5f, 0.7f, 0.7f}, {0.1f, 0.8f, 0.71f}, {0.1f, 0.6f, 0.7f}, {0.1f, 0.82f, 0.81f}, {0.1f, 0.7f, 0.7f},
        {1.5f, 0.7f, 0.7f}}},
  };
  for (const Case& c : cases) {
    // The pulse of the previous case does not end by itself and would keep changing the scale of
    // the same node.
    node_->stopAllActions();
    node_->setScale(1.0f);
    c.start(node_.get(), 1.5f);
    for (int round = 0; round < 2; ++round) {
      for (const Step& s : c.steps) {
        advance(s.after);
        expectScale(s.x, s.y, c.name);
      }
    }
    // The whole repeating pulse counts as one action, so the count must not grow with the rounds.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u) << c.name;
  }
}

TEST_F(PanelActions, PictureBreathesForever) {
  KLBaseDataCenter::SetImageAct(node_.get(), 0.3f);
  // One breath takes 0.7 + 0.3 = 1 s, and the later rounds must hit the same two scales.
  for (int round = 0; round < 3; ++round) {
    advance(0.7f);
    expectScale(0.65f, 0.65f, "breathed in");
    advance(0.3f);
    expectScale(0.6f, 0.6f, "breathed out");
  }
}

TEST_F(PanelActions, PromptRisesThenShrinksAway) {
  node_->setVisible(false);
  node_->setScale(0.3f);
  // Hidden, small and already animated: the prompt has to undo all three. A breathing action left
  // running would make the count below 2 and disturb the scale.
  KLBaseDataCenter::SetImageAct(node_.get(), 0.5f);
  KLBaseDataCenter::PlayPrometAni(node_.get(), eng::Vec2(100, 200), 60);
  EXPECT_TRUE(node_->isVisible());
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  expectScale(1.0f, 1.0f, "at once");
  advance(0.7f);
  EXPECT_NEAR(node_->getPosition().x, 100, 1e-3);
  // The start height 200 plus the rise of 60.
  EXPECT_NEAR(node_->getPosition().y, 260, 1e-3);
  expectScale(1.0f, 1.0f, "risen");
  advance(0.3f);
  expectScale(0.0f, 0.0f, "shrunk");
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(PanelActions, PressFeedbackReplacesWhatRan) {
  KLBaseDataCenter::SetBtnAct(node_.get(), 1.0f);
  KLBaseDataCenter::SetNodeShrinkAni(node_.get());
  expectScale(0.8f, 0.8f, "at once");
  advance(0.15f);
  expectScale(0.7f, 0.7f, "pressed");
  // The button pulse repeats without end, so a count of 0 proves that it was removed and not just
  // overlaid. The node stays at its pressed scale.
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(PanelActions, NullNodesAreLeftAlone) {
  KLBaseDataCenter::SetOpenPanelAct(nullptr);
  KLBaseDataCenter::SetBtnAct(nullptr, 1.0f);
  KLBaseDataCenter::SetBtnAct1(nullptr, 1.0f);
  KLBaseDataCenter::SetImageAct(nullptr, 0.5f);
  KLBaseDataCenter::PlayPrometAni(nullptr, eng::Vec2(0, 0), 10);
  KLBaseDataCenter::SetNodeShrinkAni(nullptr);
  // Nothing is compared: the test passes if neither the calls nor the frames after them crash.
  advance(0.1f);
}

}  // namespace
