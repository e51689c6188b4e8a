// The render hook: the director visits the running scene once a frame and
// every visible node draws with its world transform, in drawing order.
#include <string>
#include <vector>

#include "engine/core/render.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

class RecordingRenderer : public Renderer {
 public:
  void beginFrame() override { names.push_back("begin"); }
  void submit(const QuadCommand& quad) override {
    names.push_back(*static_cast<const std::string*>(quad.texture));
    origins.push_back(quad.vertices[0].position);
    rightEdges.push_back(quad.vertices[1].position.x);
  }
  void endFrame() override { names.push_back("end"); }
  std::vector<std::string> names;
  std::vector<Vec2> origins;
  std::vector<float> rightEdges;
};

// Draws its content rectangle as one quad named after the node.
class Square : public Node {
 public:
  static Square* create(const std::string& label) {
    auto* s = createWithInit<Square>();
    s->label_ = label;
    s->setContentSize({10, 10});
    return s;
  }
  void draw(Renderer& renderer, const AffineTransform& toWorld) override {
    QuadCommand quad;
    quad.texture = &label_;
    quad.vertices[0].position = toWorld.apply(Vec2(0, 0));
    quad.vertices[1].position = toWorld.apply(Vec2(10, 0));
    renderer.submit(quad);
  }

 private:
  std::string label_;
};

class RenderHook : public EngineTest {};

TEST_F(RenderHook, VisibleNodesDrawInDrawingOrderWithTheirWorldTransform) {
  Scene* scene = startScene();
  RecordingRenderer renderer;
  director()->setRenderer(&renderer);
  Square* board = Square::create("board");
  board->setPosition(100, 200);
  scene->addChild(board);
  board->addChild(Square::create("above"), 2);
  board->addChild(Square::create("below"), -1);
  Square* hidden = Square::create("hidden");
  hidden->addChild(Square::create("under hidden"));
  hidden->setVisible(false);
  board->addChild(hidden, 1);
  Square* mirrored = Square::create("mirrored");
  mirrored->setRotationSkewY(180);
  mirrored->setPosition(5, 0);
  board->addChild(mirrored, 3);

  director()->stepFrame(kFrame);
  EXPECT_EQ(renderer.names, (std::vector<std::string>{"begin", "below", "board", "above", "mirrored", "end"}));
  ASSERT_EQ(renderer.origins.size(), 4u);
  EXPECT_EQ(renderer.origins[1], Vec2(100, 200));
  EXPECT_NEAR(renderer.origins[3].x, 105, 1e-4);
  EXPECT_NEAR(renderer.rightEdges[3], 95, 1e-4);  // mirrored: drawn to the left of its position
  EXPECT_NEAR(renderer.rightEdges[2], 110, 1e-4);
  director()->setRenderer(nullptr);
}

}  // namespace
}  // namespace eng::test
