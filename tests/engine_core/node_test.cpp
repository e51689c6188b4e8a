/*
 * Exercises the node tree: child order and lookup, transforms, cascading opacity and colour,
 * lifetime, and enter and exit. Most tests hang nodes under a scene that is already running, so
 * that adding a node makes it enter at once. New nodes are released at the end of the frame unless
 * somebody owns them; tests that step frames with a detached node therefore hold it in a RefPtr.
 * Actions stand for the work that removal has to pause or stop.
 */
#include <vector>

#include "engine/core/actions.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

class Nodes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = startScene();
  }
  // Lists the children's tags in their stored order, so that a whole ordering can be compared at
  // once.
  static std::vector<int> tags(const Node* parent) {
    std::vector<int> out;
    for (const Node* child : parent->getChildren()) out.push_back(child->getTag());
    return out;
  }
  Scene* scene = nullptr;
};

// Allows for float rounding, which the scales and rotations bring in.
void expectNear(const Vec2& a, const Vec2& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
  EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}

// The tag is the index of arrival. Tags 2 and 6 share z -1, 1 and 4 share 0, 0 and 3 share 3, and
// 5 lies on top with 10000. Within one z the earlier arrival comes first.
TEST_F(Nodes, ChildrenAreOrderedByZThenByArrival) {
  Node* parent = Node::create();
  const int zs[] = {3, 0, -1, 3, 0, 10000, -1};
  for (int i = 0; i < 7; ++i) parent->addChild(Node::create(), zs[i], i);
  EXPECT_EQ(tags(parent), (std::vector<int>{2, 6, 1, 4, 0, 3, 5}));

  parent->getChildByTag(1)->setLocalZOrder(3);  // arrives anew among the 3s
  parent->getChildByTag(3)->setLocalZOrder(3);  // unchanged z keeps its place
  EXPECT_EQ(tags(parent), (std::vector<int>{2, 6, 4, 0, 3, 1, 5}));

  // The newcomer goes behind the nodes already at z 3, also behind tag 1, which moved there later
  // than tag 3.
  parent->removeChildByTag(0);
  parent->addChild(Node::create(), 3, 7);
  EXPECT_EQ(tags(parent), (std::vector<int>{2, 6, 4, 3, 1, 7, 5}));
}

TEST_F(Nodes, ChildrenAreFoundByTagAndByName) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  parent->addChild(a, 0, 5566);
  parent->addChild(b, 0, std::string("ShuaXinText"));
  EXPECT_EQ(parent->getChildByTag(5566), a);
  EXPECT_EQ(parent->getChildByName("ShuaXinText"), b);
  EXPECT_EQ(parent->getChildByName<Node*>("ShuaXinText"), b);
  EXPECT_EQ(parent->getChildByTag(1), nullptr);
  EXPECT_EQ(parent->getChildByName("missing"), nullptr);
  parent->removeChildByName("ShuaXinText");
  EXPECT_EQ(parent->getChildrenCount(), 1u);
}

// Each case maps a local point to the world and back. In "scaled" the anchor lies at local (26,
// 26) and sits on (100, 100); the point (52, 52) is (26, 26) away from it, scaled to (13, 52),
// which gives (113, 152). Equal skews make a plain rotation, while 180 on Y alone flips x: a point
// 10 left of the anchor lands 10 to its right, at x 60.
TEST_F(Nodes, TransformsMapPointsBetweenSpaces) {
  const struct {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, skewX, skewY;
    Vec2 local, world;
  } cases[] = {
      {"plain", {10, 20}, {0, 0}, {52, 52}, 1, 1, 0, 0, {1, 2}, {11, 22}},
      {"anchored", {100, 100}, {0.5f, 0.5f}, {52, 52}, 1, 1, 0, 0, {26, 26}, {100, 100}},
      {"scaled", {100, 100}, {0.5f, 0.5f}, {52, 52}, 0.5f, 2, 0, 0, {52, 52}, {113, 152}},
      {"turned clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, 90, {1, 0}, {0, -1}},
      {"mirrored by skew Y 180", {50, 0}, {0.5f, 0}, {20, 10}, 1, 1, 0, 180, {0, 3}, {60, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::create();
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    n->setRotationSkewX(c.skewX);
    n->setRotationSkewY(c.skewY);
    scene->addChild(n);
    expectNear(n->convertToWorldSpace(c.local), c.world);
    expectNear(n->convertToNodeSpace(c.world), c.local);
  }
}

// The piece lies at (130, 182) on a board that scales by 1.5 and starts at (7, 120), so its centre
// is at (202, 393) in the world. The AR calls measure from the anchor instead of the lower left
// corner.
TEST_F(Nodes, NestedConversionsRoundTripAndBoundingBoxesAreInParentSpace) {
  Node* board = Node::create();
  board->setPosition(7, 120);
  board->setScale(1.5f);
  Node* piece = Node::create();
  piece->setContentSize({52, 52});
  piece->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  piece->setPosition(26 + 52 * 2, 26 + 52 * 3);
  scene->addChild(board);
  board->addChild(piece);

  const Vec2 centre = piece->convertToWorldSpaceAR(Vec2::ZERO);
  expectNear(centre, {7 + 1.5f * 130, 120 + 1.5f * 182});
  expectNear(board->convertToNodeSpace(centre), piece->getPosition());
  expectNear(piece->convertToNodeSpaceAR(centre), Vec2::ZERO);

  // Half size leaves a box of 26 around (130, 182), so it starts at (117, 169). The scale of the
  // board does not enter, because the box is in the parent's space.
  piece->setScale(0.5f);
  EXPECT_EQ(piece->getBoundingBox(), Rect(117, 169, 26, 26));
  EXPECT_TRUE(piece->getBoundingBox().containsPoint(piece->getPosition()));
}

TEST_F(Nodes, LayersFillTheVisibleAreaFromTheirCorner) {
  Layer* layer = Layer::create();
  scene->addChild(layer);
  EXPECT_EQ(layer->getContentSize(), Size(480, 853));
  expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
  // The centre stays at (240, 426.5) and the corner moves half way towards it, to (120, 213.25).
  layer->setScale(0.5f);  // shrinks towards its centre
  expectNear(layer->convertToWorldSpace({0, 0}), {120, 213.25f});
}

TEST_F(Nodes, OpacityAndColourCascadeToChildrenWhenEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);  // no cascade by default

  parent->setCascadeOpacityEnabled(true);
  child->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  // Displayed opacity is the product of the chain, 128 * 128 / 255 = 64 after rounding, while
  // getOpacity keeps the value that was set.
  child->setOpacity(128);
  EXPECT_EQ(child->getOpacity(), 128);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

  Node* late = Node::create();
  child->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 64);

  // Only the link from parent to child is cut. The child still passes its own 128 on to the
  // grandchild.
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

  parent->setCascadeColorEnabled(true);
  // Colours multiply per channel: 255 * 128 / 255 = 128 for red and for green, and 0 for blue.
  parent->setColor({255, 128, 0});
  child->setColor({128, 255, 255});
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
  EXPECT_EQ(child->getColor(), (Color3B{128, 255, 255}));
}

TEST_F(Nodes, AnUnownedNodeIsFreedAtTheEndOfTheFrame) {
  bool loose = false, held = false, added = false;
  Probe::create(&loose);
  RefPtr<Probe> holder(Probe::create(&held));
  scene->addChild(Probe::create(&added));
  frames(1);
  EXPECT_TRUE(loose);
  EXPECT_FALSE(held);
  EXPECT_FALSE(added);
  // The holder had the last reference, so the probe ends right here and not at the next frame.
  holder.reset();
  EXPECT_TRUE(held);
  scene->removeAllChildren();
  EXPECT_TRUE(added);
}

TEST_F(Nodes, ARemovedNodeHeldByNobodyIsDestroyedWithItsSubtree) {
  bool parentGone = false, childGone = false;
  Probe* parent = Probe::create(&parentGone);
  Probe* child = Probe::create(&childGone);
  parent->addChild(child);
  scene->addChild(parent);
  // Lets the reference from creation run out, so that the scene is the only owner and the removal
  // below destroys the tree at once.
  frames(1);
  parent->removeFromParent();
  EXPECT_TRUE(parentGone);
  EXPECT_TRUE(childGone);
}

// Attaching the child to a detached parent does not make it enter; adding the parent to the
// running scene does, for the whole subtree. A child added to a running parent enters immediately.
TEST_F(Nodes, EnterAndExitReachTheWholeSubtree) {
  Probe* parent = Probe::create();
  Probe* child = Probe::create();
  parent->addChild(child);
  EXPECT_FALSE(child->isRunning());
  RefPtr<Probe> hold(parent);
  scene->addChild(parent);
  EXPECT_TRUE(child->isRunning());
  EXPECT_EQ(child->enters, 1);
  Probe* late = Probe::create();
  parent->addChild(late);
  EXPECT_EQ(late->enters, 1);
  parent->removeFromParentAndCleanup(false);
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(child->exits, 1);
  EXPECT_EQ(late->exits, 1);
}

// The move covers 60 units in 60 frames. It stands at 30 when the subtree leaves, stays there for
// 30 frames outside, and finishes in the 30 frames after the return. Removal with cleanup drops
// the action, even though it belongs to a child of the removed node.
TEST_F(Nodes, RemovalWithCleanupStopsActionsOfTheSubtreeWithoutItKeepsThemPaused) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  RefPtr<Node> hold(parent);
  child->runAction(MoveBy::create(1, {60, 0}));

  frames(30);
  parent->removeFromParentAndCleanup(false);
  frames(30);
  EXPECT_NEAR(child->getPositionX(), 30, 1e-3);
  EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
  scene->addChild(parent);
  frames(30);
  EXPECT_EQ(child->getPosition(), Vec2(60, 0));

  child->runAction(MoveBy::create(1, {60, 0}));
  parent->removeFromParent();
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

// The move takes 6 frames, but its time starts to count only when the node enters, not when the
// action is started.
TEST_F(Nodes, AnActionStartedOnANodeOutsideTheSceneWaitsForItToEnter) {
  Node* n = Node::create();
  RefPtr<Node> hold(n);
  n->runAction(MoveTo::create(0.1f, {5, 5}));
  frames(30);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  scene->addChild(n);
  frames(6);
  EXPECT_EQ(n->getPosition(), Vec2(5, 5));
}

// The call comes after 0.1 s, about frame 6, while the director is stepping the actions of these
// same nodes. The remaining frames show that stepping goes on without them.
TEST_F(Nodes, ACallbackMayRemoveItsSiblingsAndItself) {
  Node* board = Node::create();
  scene->addChild(board);
  std::vector<Node*> pieces;
  for (int i = 0; i < 5; ++i) {
    pieces.push_back(Node::create());
    board->addChild(pieces.back());
    pieces.back()->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
  }
  pieces[2]->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([board] { board->removeAllChildren(); })));
  frames(10);
  EXPECT_EQ(board->getChildrenCount(), 0u);
}

TEST_F(Nodes, AddingAChildThatHasAParentIsRefused) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* child = Node::create();
  a->addChild(child);
  b->addChild(child);
  EXPECT_EQ(child->getParent(), a);
  EXPECT_EQ(b->getChildrenCount(), 0u);
  // A node cannot become its own child either; the count stays at the one real child.
  a->addChild(a);
  EXPECT_EQ(a->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace eng::test
