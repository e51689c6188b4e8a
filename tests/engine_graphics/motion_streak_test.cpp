// Motion streaks: a point wherever the node has moved far enough, points
// fading out with age, one quad per segment across the stroke.
#include "engine/core/actions.h"
#include "engine/graphics/motion_streak.h"
#include "engine/graphics/texture_cache.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

class Streaks : public GraphicsTest {};

TEST_F(Streaks, PointsFollowTheNodeAndFadeWithAge) {
  writeSolidPng("P_game_streakContent1.png", 4, 4);
  MotionStreak* streak = MotionStreak::create(0.6f, 0.6f, 35, Color3B{255, 105, 110}, "P_game_streakContent1.png");
  EXPECT_FALSE(TextureCache::getInstance()->isFallback(streak->getTexture()));
  startScene(streak);
  streak->runAction(MoveBy::create(0.5f, Vec2(300, 0)));
  frames(30);
  const std::vector<MotionStreak::Point>& points = streak->getPoints();
  ASSERT_GE(points.size(), 30u);
  EXPECT_EQ(points.back().position, Vec2(300, 0));
  for (std::size_t i = 1; i < points.size(); ++i) {
    EXPECT_GT(points[i].position.x, points[i - 1].position.x);
    EXPECT_LT(points[i].age, points[i - 1].age);
  }

  // Standing still: nothing new, and the ribbon is gone once it has faded,
  // leaving at most the point where the node stands.
  frames(35);
  EXPECT_LE(streak->getPoints().size(), 2u);
  frames(2);
  ASSERT_LE(streak->getPoints().size(), 1u);
  drawFrame();
  EXPECT_TRUE(renderer.quads().empty());
}

TEST_F(Streaks, ShortMovesMakeNoNewSegment) {
  MotionStreak* streak = MotionStreak::create(2, 5, 10, Color3B::WHITE, nullptr);
  startScene(streak);
  for (int i = 1; i <= 20; ++i) {
    streak->setPosition(float(i), 0);  // a point a frame, five frames per segment
    frames(1);
  }
  ASSERT_EQ(streak->getPoints().size(), 5u);
  EXPECT_EQ(streak->getPoints()[1].position, Vec2(5, 0));
  EXPECT_EQ(streak->getPoints()[4].position, Vec2(20, 0));
}

TEST_F(Streaks, SegmentsAreStrokeWideQuadsTintedByAge) {
  MotionStreak* streak = MotionStreak::create(1, 0, 10, Color3B{255, 100, 0}, nullptr);
  Node* board = Node::create();
  board->setPosition(100, 100);
  board->addChild(streak);
  startScene(board);
  streak->setPosition(0, 0);
  frames(1, 0.5f);
  streak->setPosition(20, 0);
  drawFrame(0);
  const std::vector<QuadCommand> quads = renderer.quads();
  ASSERT_EQ(quads.size(), 1u);
  const QuadCommand& q = quads[0];
  // Along x from (100, 100) to (120, 100) in the world, 5 points to each side.
  EXPECT_EQ(q.vertices[0].position, Vec2(100, 95));
  EXPECT_EQ(q.vertices[1].position, Vec2(120, 95));
  EXPECT_EQ(q.vertices[2].position, Vec2(100, 105));
  EXPECT_EQ(q.vertices[3].position, Vec2(120, 105));
  EXPECT_EQ(q.vertices[0].color, Color4B(128, 50, 0, 128));  // half faded
  EXPECT_EQ(q.vertices[3].color, Color4B(255, 100, 0, 255));  // new
  EXPECT_EQ(q.vertices[0].uv, Vec2(0, 1));
  EXPECT_EQ(q.vertices[3].uv, Vec2(1, 0));
}

TEST_F(Streaks, ResetStartsAFreshRibbon) {
  MotionStreak* streak = MotionStreak::create(1, 0, 10, Color3B::WHITE, nullptr);
  startScene(streak);
  for (int i = 0; i < 5; ++i) {
    streak->setPosition(float(i * 10), 0);
    frames(1);
  }
  streak->reset();
  streak->setPosition(-100, -100);  // jumps without a segment across the screen
  frames(1);
  ASSERT_EQ(streak->getPoints().size(), 1u);
  EXPECT_EQ(streak->getPoints()[0].position, Vec2(-100, -100));
}

}  // namespace
}  // namespace eng::test
