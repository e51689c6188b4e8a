// The tile shuffle of a lock break: the grid node draws its subtree into a
// target and back as tiles; tiles go out to shuffled places and come home;
// the order follows the seed alone.
#include <algorithm>
#include <numeric>

#include "engine/core/actions.h"
#include "engine/graphics/node_grid.h"
#include "engine/graphics/shuffle_tiles.h"
#include "engine/graphics/sprite.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

// Runs the shuffle action on a grid node frame by frame, then checks three things: the order drawn
// from the seed, the offsets of the tiles, and the draw commands of a recorded frame. The action
// owns the order, while the node owns the grid of offsets and the target its subtree is drawn
// into. Most cases start from lockBreak(), which puts the node in a running scene before the
// action starts. The timings assume 60 frames a second, so the 10 s shuffle spans 600 frames.
class Grids : public GraphicsTest {
 protected:
  void TearDown() override {
    // Without this the member would hold the action until the fixture is destroyed, which gtest
    // does only after the base teardown has run.
    shuffle.reset();
    GraphicsTest::TearDown();
  }
  // The lock break: a grid node holding one picture, shuffled 10 s on 20 × 20 with seed 1.
  NodeGrid* lockBreak() {
    NodeGrid* grid = NodeGrid::create();
    Sprite* lock = Sprite::create();
    lock->setTextureRect(Rect(0, 0, 52, 52));
    grid->addChild(lock);
    grid->setPosition(100, 200);
    startScene(grid);
    // The fixture keeps its own reference, so a test can still read the order and isDone() after
    // the node has finished with the action.
    shuffle = ShuffleTiles::create(10, Size(20, 20), 1);
    grid->runAction(shuffle.get());
    return grid;
  }
  RefPtr<ShuffleTiles> shuffle;
};

TEST_F(Grids, AFixedSeedGivesAFixedOrderOfEveryTile) {
  // The vector is copied because the action is a temporary that ends with this statement.
  const std::vector<int> order = ShuffleTiles::create(10, Size(20, 20), 1)->getShuffledOrder();
  ASSERT_EQ(order.size(), 400u);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> every(400);
  std::iota(every.begin(), every.end(), 0);
  // Sorted, the order must be exactly 0 to 399: no tile is lost and no place is taken twice.
  EXPECT_EQ(sorted, every);
  EXPECT_NE(order, every);
  // Another duration with the same seed and size must not change the order.
  EXPECT_EQ(ShuffleTiles::create(3, Size(20, 20), 1)->getShuffledOrder(), order);
  RefPtr<ShuffleTiles> original = ShuffleTiles::create(10, Size(20, 20), 1);
  EXPECT_EQ(RefPtr<ShuffleTiles>(original->clone())->getShuffledOrder(), order);
  EXPECT_NE(ShuffleTiles::create(10, Size(20, 20), 2)->getShuffledOrder(), order);
}

TEST_F(Grids, TilesTravelToTheirShuffledPlacesAndComeHome) {
  NodeGrid* grid = lockBreak();
  frames(1);
  ASSERT_TRUE(grid->isGridActive());
  const TileGrid& tiles = *grid->getGrid();
  EXPECT_EQ(tiles.tileCount(), 400);
  EXPECT_EQ(tiles.area, Rect(0, 0, 480, 853));
  const std::vector<int>& order = shuffle->getShuffledOrder();
  auto expectAway = [&](float share) {
    for (int i = 0; i < tiles.tileCount(); ++i) {
      // Tile i is bound for the home of tile order[i]. One going a column right and a row up has a
      // full offset of (24, 42.65), and half of that at share 0.5.
      const Vec2 full = tiles.homeRect(order[i]).origin - tiles.homeRect(i).origin;
      EXPECT_NEAR(tiles.offsets[i].x, full.x * share, 0.01f) << i;
      EXPECT_NEAR(tiles.offsets[i].y, full.y * share, 0.01f) << i;
    }
  };
  frames(299);  // 5 s in: every tile at its shuffled place
  expectAway(1);
  frames(150);  // 7.5 s: half way back
  expectAway(0.5f);
  // This makes 599 frames in all, the last one with the grid still on; frame 600 completes the 10
  // s.
  frames(149);
  EXPECT_TRUE(grid->isGridActive());
  frames(1);
  EXPECT_FALSE(grid->isGridActive());
  EXPECT_TRUE(shuffle->isDone());
}

TEST_F(Grids, TheLastStepPutsEveryTileHome) {
  NodeGrid* grid = NodeGrid::create();
  startScene(grid);
  RefPtr<ShuffleTiles> action = ShuffleTiles::create(1, Size(4, 3), 9);
  // The action is driven by hand, so update() takes progress from 0 to 1 instead of seconds.
  action->startWithTarget(grid);
  action->update(0.3f);
  EXPECT_FALSE(grid->getGrid()->allHome());
  action->update(1);
  // Checked before stop(), while the grid is still on.
  EXPECT_TRUE(grid->getGrid()->allHome());
  action->stop();
  EXPECT_FALSE(grid->isGridActive());
}

TEST_F(Grids, WhileOnTheSubtreeGoesThroughTheTargetAndComesBackAsTiles) {
  NodeGrid* grid = lockBreak();
  frames(60);
  drawFrame();
  const std::string sequence = renderer.sequence();
  // The lock is drawn once inside the target, then one quad follows for each of the 20 × 20 tiles,
  // so tile 0 is event 3.
  ASSERT_EQ(sequence, "Tqt" + std::string(400, 'q'));
  const DrawEvent& begin = renderer.events[0];
  EXPECT_EQ(begin.target, grid->getTarget());
  EXPECT_EQ(begin.area, Rect(0, 0, 480, 853));
  EXPECT_TRUE(grid->getTarget()->isRenderTarget());
  EXPECT_EQ(grid->getTarget()->getPixelsWide(), 480);
  EXPECT_EQ(grid->getTarget()->getPixelsHigh(), 853);
  EXPECT_EQ(renderer.events[1].quad.vertices[0].position, Vec2(74, 174));  // the lock, drawn as usual

  // Tile 0 is the bottom-left one: the bottom-left twentieth of the target, placed at its offset.
  const QuadCommand& tile = renderer.events[3].quad;
  const Vec2 offset = grid->getGrid()->offsets[0];
  EXPECT_EQ(tile.texture, grid->getTarget());
  // The home of tile 0 is (0, 0), so its corner equals its offset.
  EXPECT_EQ(tile.vertices[0].position, offset);
  EXPECT_NEAR(tile.vertices[3].position.x, offset.x + 24, 1e-3f);
  EXPECT_NEAR(tile.vertices[3].position.y, offset.y + 42.65f, 1e-3f);
  EXPECT_NEAR(tile.vertices[0].uv.x, 0, 1e-6f);
  // v runs downwards, so the bottom edge is 1 and the top of the first row is 1 - 1/20 = 0.95.
  EXPECT_NEAR(tile.vertices[0].uv.y, 1, 1e-6f);
  EXPECT_NEAR(tile.vertices[3].uv.x, 0.05f, 1e-6f);
  EXPECT_NEAR(tile.vertices[3].uv.y, 0.95f, 1e-6f);
}

TEST_F(Grids, StoppingTheEffectEarlyOrRemovingTheNodeTurnsTheGridOff) {
  NodeGrid* grid = lockBreak();
  frames(30);
  grid->stopAllActions();
  EXPECT_FALSE(grid->isGridActive());
  drawFrame();
  EXPECT_EQ(renderer.sequence(), "q");

  // The lock break's own ending: shuffle, then remove itself.
  NodeGrid* second = NodeGrid::create();
  second->setTag(5);
  director()->getRunningScene()->addChild(second);
  // The shuffle takes 30 frames and the 31st lets the removal run. The node is then looked up by
  // tag, since its pointer may no longer be valid.
  second->runAction(Sequence::create(ShuffleTiles::create(0.5f, Size(20, 20), 1), RemoveSelf::create(), nullptr));
  frames(31);
  EXPECT_EQ(director()->getRunningScene()->getChildByTag(5), nullptr);
}

TEST_F(Grids, OnAPlainNodeTheShuffleOnlyWaits) {
  Sprite* plain = Sprite::create();
  startScene(plain);
  // A sprite has no grid to shuffle, yet the sequence must still reach the move after 0.5 s.
  plain->runAction(Sequence::create(ShuffleTiles::create(0.5f, Size(20, 20), 1), MoveTo::create(0, Vec2(7, 7)), nullptr));
  frames(31);
  EXPECT_EQ(plain->getPosition(), Vec2(7, 7));
}

}  // namespace
}  // namespace eng::test
