// Clipping: the stencil, then the content, bracketed for the renderer with
// the node's inversion and threshold; nesting; stencils that run actions.
#include "engine/core/actions.h"
#include "engine/graphics/clipping_node.h"
#include "engine/graphics/sprite.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

class Clipping : public GraphicsTest {};

// A solid square of a given size, to tell quads apart by their corners.
Sprite* square(float side, Vec2 at) {
  // The quad's first corner lies half a side below and left of the position, which is how the
  // tests get their expected corners.
  Sprite* s = Sprite::create();
  s->setTextureRect(Rect(0, 0, side, side));
  s->setPosition(at);
  return s;
}

TEST_F(Clipping, TheBoardMaskDrawsItsStencilThenTheBackgroundAroundTheHoles) {
  Node* stencil = Node::create();
  stencil->addChild(square(52, Vec2(28, 168.5f)));
  stencil->addChild(square(52, Vec2(81, 168.5f)));
  ClippingNode* mask = ClippingNode::create(stencil);
  mask->setInverted(true);
  mask->setAlphaThreshold(0.5f);
  mask->addChild(square(400, Vec2(240, 379.5f)));
  startScene(mask);
  drawFrame();
  // C opens the clip, the quads up to c are the stencil, those after it are the content, and e
  // closes. So events 1 and 2 are the holes and event 4 is the background.
  ASSERT_EQ(renderer.sequence(), "Cqqcqe");
  EXPECT_TRUE(renderer.events[0].inverted);
  EXPECT_FLOAT_EQ(renderer.events[0].threshold, 0.5f);
  // Centre minus half the side: 28 - 26 = 2 and 168.5 - 26 = 142.5. For the background, 240 - 200
  // = 40 and 379.5 - 200 = 179.5.
  EXPECT_EQ(renderer.events[1].quad.vertices[0].position, Vec2(2, 142.5f));
  EXPECT_EQ(renderer.events[2].quad.vertices[0].position, Vec2(55, 142.5f));
  EXPECT_EQ(renderer.events[4].quad.vertices[0].position, Vec2(40, 179.5f));
}

TEST_F(Clipping, TheStencilMovesWithTheClippingNodeAndClipsNest) {
  // A piece's glow: not inverted, the default threshold, inside a moved piece.
  ClippingNode* glow = ClippingNode::create(square(10, Vec2(26, 26)));
  glow->addChild(square(20, Vec2(26, 26)));
  ClippingNode* outer = ClippingNode::create(square(100, Vec2(0, 0)));
  outer->setPosition(100, 200);
  outer->addChild(glow);
  startScene(outer);
  drawFrame();
  // The inner C…e pair sits wholly inside the outer content, so event 3 opens the glow's clip.
  ASSERT_EQ(renderer.sequence(), "CqcCqcqee");
  EXPECT_FALSE(renderer.events[3].inverted);
  EXPECT_FLOAT_EQ(renderer.events[3].threshold, 1);
  // The outer position carries through to the inner stencil: 100 + 26 - 5 = 121 and 200 + 26 - 5 =
  // 221. The content square is twice as wide, hence 116 and 216.
  EXPECT_EQ(renderer.events[4].quad.vertices[0].position, Vec2(121, 221));
  EXPECT_EQ(renderer.events[6].quad.vertices[0].position, Vec2(116, 216));
}

// An invisible stencil counts as no stencil. The content is then dropped, or drawn with no clip
// around it when inverted.
TEST_F(Clipping, WithoutAStencilNothingShowsUnlessInverted) {
  const struct {
    bool inverted;
    bool stencilVisible;
    const char* sequence;
  } cases[] = {
      {false, false, ""},
      {true, false, "q"},
      {false, true, "Cqcqe"},
  };
  for (const auto& c : cases) {
    Sprite* stencil = square(4, Vec2(0, 0));
    stencil->setVisible(c.stencilVisible);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(c.inverted);
    clip->addChild(square(8, Vec2(0, 0)));
    startScene(clip);
    drawFrame();
    EXPECT_EQ(renderer.sequence(), c.sequence) << c.inverted << c.stencilVisible;
  }
  ClippingNode* empty = ClippingNode::create();
  empty->setInverted(true);
  empty->addChild(square(8, Vec2(0, 0)));
  startScene(empty);
  drawFrame();
  EXPECT_EQ(renderer.sequence(), "q");
}

TEST_F(Clipping, TheStencilRunsItsActionsOnlyWhileTheClippingNodeRuns) {
  Sprite* hole = square(10, Vec2(0, 0));
  // The RefPtr keeps the clipping node alive while it is outside the scene, both before addChild
  // and after removeFromParent.
  RefPtr<ClippingNode> clip = ClippingNode::create(hole);
  hole->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
  Scene* scene = startScene();
  // The clip is not in the scene yet, so the stencil's action must not advance.
  frames(10);
  EXPECT_EQ(hole->getPosition(), Vec2(0, 0));
  scene->addChild(clip.get());
  frames(30);
  EXPECT_EQ(hole->getPosition(), Vec2(50, 0));

  // A new stencil on a running node runs at once; removal with cleanup stops it.
  Sprite* next = square(10, Vec2(0, 0));
  clip->setStencil(next);
  next->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  frames(30);
  // Thirty frames are half a second, so half of the 60 units are done; had the action gone on
  // after the removal, the last check would see 60.
  EXPECT_NEAR(next->getPositionX(), 30, 0.01f);
  clip->removeFromParent();
  frames(30);
  EXPECT_NEAR(next->getPositionX(), 30, 0.01f);
}

}  // namespace
}  // namespace eng::test
