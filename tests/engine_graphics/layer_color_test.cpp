// Colour layers: one solid quad over their size, premultiplied; gradients
// shade the corners along their vector.
#include "engine/graphics/layer_color.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

// Draws colour layers into the recorder and compares the corner positions and colours of their
// quads. Corners run bottom-left, bottom-right, top-left, top-right.
class ColourLayers : public GraphicsTest {};

TEST_F(ColourLayers, FillTheirSizeWithAPremultipliedColour) {
  LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150));
  LayerColor* box = LayerColor::create(Color4B(255, 100, 0, 128), 40, 20);
  box->setPosition(10, 30);
  dim->addChild(box);
  startScene(dim);
  // Created without a size, a layer covers the visible area.
  EXPECT_EQ(dim->getContentSize(), director()->getVisibleSize());
  drawFrame();
  const std::vector<QuadCommand> quads = renderer.quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].texture, nullptr);
  EXPECT_EQ(quads[0].vertices[3].position, Vec2(480, 853));
  EXPECT_EQ(quads[0].vertices[0].color, Color4B(0, 0, 0, 150));
  EXPECT_EQ(quads[1].vertices[0].position, Vec2(10, 30));
  EXPECT_EQ(quads[1].vertices[3].position, Vec2(50, 50));
  // Premultiplied by 128/255, 255 becomes 128 and 100 becomes 50.
  for (const QuadVertex& v : quads[1].vertices) EXPECT_EQ(v.color, Color4B(128, 50, 0, 128));
}

TEST_F(ColourLayers, GradientsRunFromStartToEndAlongTheirVector) {
  LayerGradient* fade = LayerGradient::create(Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 0));
  fade->setContentSize(Size(10, 10));
  startScene(fade);
  drawFrame();
  ASSERT_EQ(renderer.quads().size(), 1u);
  // Copied, because quads() returns a temporary vector.
  const QuadCommand q = renderer.quads()[0];
  EXPECT_EQ(q.vertices[2].color, Color4B(255, 255, 255, 255));  // top: the start
  EXPECT_EQ(q.vertices[0].color, Color4B(0, 0, 0, 0));          // bottom: the end
  // The vector now points up and right, so the start colour moves to the bottom-left corner.
  fade->setVector(Vec2(1, 1));
  drawFrame();
  const QuadCommand diagonal = renderer.quads()[0];
  EXPECT_EQ(diagonal.vertices[0].color, Color4B(255, 255, 255, 255));
  EXPECT_EQ(diagonal.vertices[3].color, Color4B(0, 0, 0, 0));
  // Colours mix before premultiplying: half way gives 128 at alpha 128, and 128 × 128/255 is 64.
  // Mixing premultiplied ends would give 128.
  EXPECT_EQ(diagonal.vertices[1].color, Color4B(64, 64, 64, 128));  // half way, premultiplied
}

}  // namespace
}  // namespace eng::test
