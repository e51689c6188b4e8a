#include <gtest/gtest.h>

#include <vector>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "game/board/landing_squash.h"
#include "tests/support/engine_test.h"

namespace {

// The squash written as the engine's own sequence: the single action must match it frame by
// frame, at any frame length, from any starting scale, and when something else sets the
// face's scale half way.
eng::Action* squashAsSequence() {
  eng::ScaleBy* squash = eng::ScaleBy::create(0.1f, 1.2f, 0.8f);
  return eng::Sequence::create(eng::DelayTime::create(0.2f), squash, squash->reverse(),
                               eng::ScaleBy::create(0.1f, 1.05f, 0.9f), eng::ScaleTo::create(0.1f, 0.5f));
}

struct Case {
  const char* name;
  std::vector<float> frames;  // frame lengths, repeated until both actions end
  float startScale;
  int rescaleAtFrame;  // -1: nobody else touches the scale
};

class LandingSquashTest : public gbtest::EngineTest {};

TEST_F(LandingSquashTest, StepsExactlyLikeTheSequence) {
  const Case cases[] = {
      {"60 fps", {1.0f / 60}, 0.5f, -1},
      {"30 fps", {1.0f / 30}, 0.5f, -1},
      {"uneven frames", {0.013f, 0.041f, 0.1f, 0.007f}, 0.5f, -1},
      {"a frame longer than a step", {0.25f}, 0.5f, -1},
      {"one frame for all", {1.0f}, 0.5f, -1},
      {"starting from a hint pulse", {1.0f / 60}, 1.25f, -1},
      {"rescaled while waiting", {1.0f / 60}, 0.5f, 5},
      {"rescaled mid-squash", {1.0f / 60}, 0.5f, 15},
  };
  for (const Case& c : cases) {
    director()->reset();
    eng::Node* single = eng::Node::create();
    eng::Scene* scene = startScene(single);
    eng::Node* reference = eng::Node::create();
    scene->addChild(reference);
    frames(1);
    single->setScale(c.startScale);
    reference->setScale(c.startScale);
    single->runAction(LandingSquash::create());
    reference->runAction(squashAsSequence());
    for (int frame = 0; frame < 200; ++frame) {
      if (frame == c.rescaleAtFrame) {
        single->setScale(0.8f);
        reference->setScale(0.8f);
      }
      frames(1, c.frames[frame % c.frames.size()]);
      ASSERT_EQ(single->getScaleX(), reference->getScaleX()) << c.name << ", frame " << frame;
      ASSERT_EQ(single->getScaleY(), reference->getScaleY()) << c.name << ", frame " << frame;
      ASSERT_EQ(single->getNumberOfRunningActions(), reference->getNumberOfRunningActions())
          << c.name << ", frame " << frame;
      if (reference->getNumberOfRunningActions() == 0) break;
    }
    EXPECT_EQ(single->getNumberOfRunningActions(), 0u) << c.name;
    EXPECT_EQ(single->getScaleX(), 0.5f) << c.name;
  }
}

}  // namespace
