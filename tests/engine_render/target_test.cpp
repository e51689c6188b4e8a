#include <cstdlib>
#include <string>

#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

constexpr Color4B kGround{30, 60, 90, 255};

// Four opaque quadrants of different colours with a half-transparent band
// across them.
void drawPattern(Renderer& r) {
  r.drawSolidQuad(makeQuad({0, 0, 240, 426}, {}, {255, 0, 0, 255}));
  r.drawSolidQuad(makeQuad({240, 0, 240, 426}, {}, {0, 255, 0, 255}));
  r.drawSolidQuad(makeQuad({0, 426, 240, 427}, {}, {0, 0, 255, 255}));
  r.drawSolidQuad(makeQuad({240, 426, 240, 427}, {}, {255, 255, 0, 255}));
  r.drawSolidQuad(makeQuad({60, 300, 360, 250}, {}, premultipliedColor({255, 255, 255}, 100)));
}

int largestDifference(const Image& a, const Image& b) {
  int worst = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i)
    worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  return worst;
}

// The grid effect's path: a subtree drawn into a texture, then drawn back as
// a grid of tiles, looks as if drawn directly.
TEST_F(RenderTest, RenderTargetDrawnBackAsTilesMatchesDirectDrawing) {
  renderer().beginFrame(kGround);
  drawPattern(renderer());
  renderer().endFrame();
  const Image direct = renderer().readFrame();

  std::string error;
  auto target = RenderTarget::create(480, 853, error);
  ASSERT_NE(target, nullptr) << error;
  renderer().beginFrame(kGround);
  renderer().beginTarget(*target, {0, 0, 0, 0});
  drawPattern(renderer());
  renderer().endTarget();
  constexpr int kColumns = 4, kRows = 6;
  const float w = 480.f / kColumns, h = 853.f / kRows;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col)
      renderer().drawQuad(makeQuad({col * w, row * h, w, h},
                                   {col * w / 480, 1 - (row + 1) * h / 853, w / 480, h / 853}, {}),
                          target->texture());
  renderer().endFrame();
  const Image tiled = renderer().readFrame();
  ASSERT_EQ(tiled.rgba.size(), direct.rgba.size());
  EXPECT_LE(largestDifference(direct, tiled), 2);
}

// A target covering part of the design area at a lower resolution.
TEST_F(RenderTest, RenderTargetCoversTheDesignAreaItIsGiven) {
  std::string error;
  auto target = RenderTarget::create(60, 100, error);
  ASSERT_NE(target, nullptr) << error;
  const RectF area{100, 200, 120, 200};
  renderer().beginFrame(kGround);
  renderer().beginTarget(*target, {0, 0, 0, 0}, area);
  renderer().drawSolidQuad(makeQuad({100, 200, 60, 100}, {}, {255, 0, 0, 255}));  // bottom-left
  renderer().endTarget();
  renderer().drawQuad(makeQuad(area, {0, 0, 1, 1}, {}), target->texture());
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  EXPECT_TRUE(near(at(frame, 130, 250), {255, 0, 0, 255}));
  EXPECT_TRUE(near(at(frame, 130, 350), kGround));
  EXPECT_TRUE(near(at(frame, 190, 250), kGround));
  EXPECT_TRUE(near(at(frame, 90, 300), kGround, 0));
}

// The screen's clip does not reach into a target, and holds again after it.
TEST_F(RenderTest, ClipsBelongToTheSurfaceTheyWereBegunOn) {
  std::string error;
  auto target = RenderTarget::create(480, 853, error);
  ASSERT_NE(target, nullptr) << error;
  renderer().beginFrame(kGround);
  renderer().beginClip({});
  renderer().drawSolidQuad(makeQuad({0, 0, 100, 100}, {}, {}));
  renderer().beginClipContent();
  renderer().beginTarget(*target, {0, 0, 0, 0});
  renderer().drawSolidQuad(makeQuad({0, 0, 480, 853}, {}, {0, 255, 0, 255}));
  renderer().endTarget();
  renderer().drawQuad(makeQuad({0, 0, 480, 853}, {0, 0, 1, 1}, {}), target->texture());
  renderer().endClip();
  // Drawing the target's texture unclipped shows it was filled everywhere.
  renderer().drawQuad(
      makeQuad({300, 300, 100, 100}, {300 / 480.f, 1 - 400 / 853.f, 100 / 480.f, 100 / 853.f}, {}),
      target->texture());
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  EXPECT_TRUE(near(at(frame, 50, 50), {0, 255, 0, 255}, 0)) << "inside the screen's clip";
  EXPECT_TRUE(near(at(frame, 150, 150), kGround, 0)) << "outside the screen's clip";
  EXPECT_TRUE(near(at(frame, 350, 350), {0, 255, 0, 255}, 0)) << "target filled outside the clip";
}

}  // namespace
}  // namespace eng::render::test
