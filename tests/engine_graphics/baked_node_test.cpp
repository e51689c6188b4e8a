// A baked node draws its subtree into its kept target once and then shows
// the target as one quad, until it is told to bake again, the renderer no
// longer holds the drawing or the screen's pixels per point change.
#include <set>

#include "engine/graphics/baked_node.h"
#include "engine/graphics/layer_color.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

// Holds every kept target drawn into it, until told to forget them.
class HoldingRenderer : public RecordingRenderer {
 public:
  // Remembers the target by its address; the recording still goes through the base class, so the
  // event sequence stays complete.
  void beginTarget(const void* target, const Rect& area) override {
    RecordingRenderer::beginTarget(target, area);
    held.insert(target);
  }
  // The baked node's picture is reused only while this answers true for its target.
  bool holdsDrawing(const void* target) const override { return held.count(target) > 0; }
  std::set<const void*> held;
};

class Baking : public GraphicsTest {
 protected:
  // A 200 × 100 area at (100, 50) of the screen, with a red box at (10, 20) inside it.
  BakedNode* baked() {
    // The area is in the node's own coordinates, so its place on the screen comes from the
    // position alone.
    BakedNode* node = BakedNode::create(Rect(0, 0, 200, 100));
    node->setPosition(100, 50);
    LayerColor* box = LayerColor::create(Color4B(255, 0, 0, 255), 30, 40);
    box->setPosition(10, 20);
    node->addChild(box);
    startScene(node);
    return node;
  }
  void drawWith(Renderer& r) {
    director()->setRenderer(&r);
    director()->stepFrame(0);
    // Detached after the frame, so the director keeps no pointer to a renderer that may end before
    // it.
    director()->setRenderer(nullptr);
  }
  HoldingRenderer holding;
};

TEST_F(Baking, TheSubtreeIsDrawnOnceInItsOwnCoordinatesAndThenShownAsOneQuad) {
  BakedNode* node = baked();
  drawWith(holding);
  // T and t open and close the target, and each q is a quad: first the box inside the target, then
  // the finished picture on the screen. The event indexes below follow this order.
  ASSERT_EQ(holding.sequence(), "Tqtq");
  const DrawEvent& begin = holding.events[0];
  EXPECT_EQ(begin.target, node->getTarget());
  EXPECT_EQ(begin.area, Rect(0, 0, 200, 100));
  EXPECT_TRUE(node->getTarget()->isKeptRenderTarget());
  // With the node's position included this would be (110, 70), and every move would call for a new
  // bake.
  EXPECT_EQ(holding.events[1].quad.vertices[0].position, Vec2(10, 20)) << "drawn where it is in the node";
  const QuadCommand& shown = holding.events[3].quad;
  EXPECT_EQ(shown.texture, node->getTarget());
  EXPECT_EQ(shown.vertices[0].position, Vec2(100, 50));
  // Vertex 3 is the corner opposite vertex 0: (100, 50) plus the area's 200 by 100.
  EXPECT_EQ(shown.vertices[3].position, Vec2(300, 150));
  EXPECT_EQ(shown.vertices[0].uv, Vec2(0, 1)) << "bottom-left shows the target's last row";
  EXPECT_EQ(shown.vertices[3].uv, Vec2(1, 0));

  drawWith(holding);
  EXPECT_EQ(holding.sequence(), "q") << "held: the picture alone";
  node->setPosition(0, 0);
  drawWith(holding);
  EXPECT_EQ(holding.sequence(), "q") << "moving the node moves the picture";
  EXPECT_EQ(holding.events[0].quad.vertices[3].position, Vec2(200, 100));

  node->rebake();
  drawWith(holding);
  EXPECT_EQ(holding.sequence(), "Tqtq");
  // No rebake is asked for here, so the lost drawing alone has to bring the subtree back.
  holding.held.clear();
  drawWith(holding);
  EXPECT_EQ(holding.sequence(), "Tqtq") << "a renderer that lost the drawing gets it again";
}

TEST_F(Baking, ARendererThatKeepsNoDrawingsGetsTheSubtreeEveryFrame) {
  baked();
  for (int i = 0; i < 3; ++i) {
    // Uses the fixture's own renderer instead of the holding one, so the target is filled again in
    // each of the three frames.
    drawFrame();
    EXPECT_EQ(renderer.sequence(), "Tqtq") << i;
  }
}

TEST_F(Baking, ThePictureTakesTheNodesOpacityAndColourAndTheDrawingKeepsItsOwn) {
  BakedNode* node = baked();
  node->setOpacity(128);
  node->setColor(Color3B(255, 0, 255));
  drawWith(holding);
  ASSERT_EQ(holding.sequence(), "Tqtq");
  EXPECT_EQ(holding.events[1].quad.vertices[0].color, Color4B(255, 0, 0, 255));
  // The colour is multiplied by the opacity: 255 * 128 / 255 = 128 for red and blue, 0 for green.
  // The box above keeps its full values, or the opacity would count twice.
  EXPECT_EQ(holding.events[3].quad.vertices[0].color, Color4B(128, 0, 128, 128));
  node->setVisible(false);
  drawWith(holding);
  EXPECT_EQ(holding.sequence(), "");
}

TEST_F(Baking, TheTargetHasTheScreensPixelsAndIsRemadeWhenTheyChange) {
  BakedNode* node = baked();
  // Two pixels per point, so the 200 by 100 area needs a 400 by 200 target; the later 480 by 853
  // frame has one per point.
  director()->setFrameSize(960, 1706);
  drawWith(holding);
  ASSERT_NE(node->getTarget(), nullptr);
  EXPECT_EQ(node->getTarget()->getPixelsWide(), 400);
  EXPECT_EQ(node->getTarget()->getPixelsHigh(), 200);
  // The id is kept instead of the pointer, since a new texture may be allocated at the address of
  // the freed one.
  const uint64_t first = node->getTarget()->getId();
  director()->setFrameSize(480, 853);
  drawWith(holding);
  EXPECT_EQ(holding.sequence(), "Tqtq") << "held, but at the old size";
  EXPECT_NE(node->getTarget()->getId(), first);
  EXPECT_EQ(node->getTarget()->getPixelsWide(), 200);
}

}  // namespace
}  // namespace eng::test
