// What a long session holds on the GPU side, counted by the renderer's own
// GL objects: a stage played for 6,000 frames holds what it held after 600,
// and a hundred stage switches leave what one did. Counts, never times or
// resident sizes: they are the same on every run.
#include <cstdlib>
#include <vector>

#include "app/board_scene.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/graphics/node_grid.h"
#include "engine/render/gpu_objects.h"
#include "engine/render/shader.h"
#include "engine/services/random.h"
#include "game/board/kl_game_layer.h"
#include "tests/platform/platform_fixture.h"

namespace eng::platform::test {
namespace {

using render::GpuObjects;
using render::liveGpuObjects;

// The objects drawn with, without the render targets shared by every grid
// effect at a depth (each with its texture): those stay for the renderer's
// life, made when the first effect shows.
GpuObjects inUse() {
  GpuObjects objects = liveGpuObjects();
  const int shared = static_cast<int>(PlatformTest::window().renderer().sharedTargetCount());
  objects.renderTargets -= shared;
  objects.textures -= shared;
  return objects;
}

// Textures may differ by a large picture one stage shows and another does
// not, never by what piles up.
::testing::AssertionResult alike(const GpuObjects& later, const GpuObjects& earlier) {
  // Programs are compiled on first use, one per kind and number of texture
  // slots: a frame drawn in part may first need one late, never past those there are.
  const bool programs = later.programs >= earlier.programs && later.programs <= 2 * render::kTextureSlots;
  const bool close = std::abs(later.textures - earlier.textures) <= 2 && later.renderTargets == earlier.renderTargets &&
                     later.buffers == earlier.buffers && programs;
  if (close) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "textures " << earlier.textures << " -> " << later.textures
                                       << ", render targets " << earlier.renderTargets << " -> "
                                       << later.renderTargets << ", buffers " << earlier.buffers << " -> "
                                       << later.buffers << ", programs " << earlier.programs << " -> "
                                       << later.programs;
}

class GpuObjectsTest : public PlatformTest {
 protected:
  // A small screen: what the renderer holds does not depend on its size, and the
  // thousands of frames shade a sixteenth of the pixels.
  void SetUp() override {
    PlatformTest::SetUp();
    window().resize(120, 213);
    rng::srand48(7);
  }

  static void steps(int frames) {
    for (int i = 0; i < frames; ++i)
      window().stepFrame(static_cast<float>(Director::getInstance()->getAnimationInterval()));
  }

  // Plays on without input until every effect of the last moves is over (a
  // grid effect lasts ten seconds), then counts.
  static GpuObjects afterTheEffects() {
    steps(720);
    return inUse();
  }

  static KLGameLayer* board() {
    for (Node* child : Director::getInstance()->getRunningScene()->getChildren())
      if (auto* found = dynamic_cast<KLGameLayer*>(child)) return found;
    return nullptr;
  }

  void openStage(int stage) {
    std::string error;
    Scene* scene = app::createBoardScene(stage, error);
    ASSERT_NE(scene, nullptr) << error;
    Director::getInstance()->runWithScene(scene);
    steps(2);
  }

  // A player's drag from a random cell towards a random side, then the frames
  // until the next one; a lost board gets more moves.
  static void play(int frames) {
    EventDispatcher& input = *Director::getInstance()->getEventDispatcher();
    for (int done = 0; done < frames; done += 30) {
      KLGameLayer* b = board();
      if (b->getGameOver()) b->addMoveCount(5);
      const int row = int(rng::lrand48() % b->getBoardHeight()), col = int(rng::lrand48() % b->getBoardWidth());
      const Vec2 from = b->convertToWorldSpace(b->positionOfItem(row, col));
      const Vec2 sides[] = {{40, 0}, {-40, 0}, {0, 40}, {0, -40}};
      const Vec2 to = from + sides[rng::lrand48() % 4];
      input.injectTouchBegan(0, from);
      steps(1);
      input.injectTouchMoved(0, to);
      steps(1);
      input.injectTouchEnded(0, to);
      steps(28);
    }
  }
};

// Grid effects at once, round after round, all draw through the one shared
// target, and the last going leaves it for the next.
TEST_F(GpuObjectsTest, GridEffectsShareOneTarget) {
  auto* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  auto round = [scene](int grids) {
    std::vector<NodeGrid*> on;
    for (int i = 0; i < grids; ++i) {
      on.push_back(NodeGrid::create());
      scene->addChild(on.back());
      on.back()->startGrid(4, 4);
    }
    steps(1);
    const GpuObjects during = liveGpuObjects();
    for (NodeGrid* grid : on) grid->removeFromParent();
    steps(1);
    return during;
  };
  round(1);  // whatever earlier tests left: now the shared target is made
  const GpuObjects rested = liveGpuObjects();
  ASSERT_EQ(window().renderer().sharedTargetCount(), 1u);
  for (int grids : {1, 3, 2}) {
    SCOPED_TRACE(grids);
    EXPECT_EQ(round(grids), rested);
    EXPECT_EQ(liveGpuObjects(), rested);
  }
}

// Stage 19 has locks: each one broken shows its break through a grid
// effect's render target.
TEST_F(GpuObjectsTest, AStagePlayedFor6000FramesHoldsWhatItHeldAfter600) {
  openStage(19);
  play(600);
  const GpuObjects early = afterTheEffects();
  play(5400);
  EXPECT_TRUE(alike(afterTheEffects(), early));
}

// Counted on the new stage's first frames, before anything was played on it:
// all the earlier stages held must be gone.
TEST_F(GpuObjectsTest, AHundredStageSwitchesLeaveWhatOneLeft) {
  openStage(18);  // through the stages with locks
  const Vec2 next(320, 20);  // the HUD's next-stage button
  EventDispatcher& input = *Director::getInstance()->getEventDispatcher();
  GpuObjects first;
  for (int i = 1; i <= 100; ++i) {
    const Scene* before = Director::getInstance()->getRunningScene();
    input.injectTouchBegan(0, next);
    input.injectTouchEnded(0, next);
    steps(2);
    ASSERT_NE(Director::getInstance()->getRunningScene(), before) << "switch " << i;
    if (i == 1) first = inUse();
    if (i == 100) {
      EXPECT_TRUE(alike(inUse(), first));
      EXPECT_LE(window().renderer().sharedTargetCount(), 1u) << "the game nests no grid effects";
    }
    play(60);
  }
}

}  // namespace
}  // namespace eng::platform::test
