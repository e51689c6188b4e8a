#include <string>
#include <vector>

#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

// One submitted quad: texture 'A' or 'B', or 'S' for a solid quad; '+' marks
// the additive blend.
struct BatchCase {
  const char* name;
  std::vector<std::string> quads;
  int drawCalls;
};
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class BatchTest : public RenderTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, ConsecutiveQuadsSharingStateShareADrawCall) {
  const BatchCase& c = GetParam();
  auto a = plain({255, 0, 0, 255});
  auto b = plain({0, 255, 0, 255});
  renderer().beginFrame({0, 0, 0, 255});
  float x = 0;
  for (const std::string& q : c.quads) {
    const Quad shape = quad({x, 0, 4, 4});
    const BlendFunc blend = q.find('+') != std::string::npos ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
    if (q[0] == 'S')
      renderer().drawSolidQuad(shape, blend);
    else
      renderer().drawQuad(shape, q[0] == 'A' ? a : b, blend);
    x += 5;
  }
  renderer().endFrame();
  EXPECT_EQ(renderer().stats().drawCalls, c.drawCalls);
  EXPECT_EQ(renderer().stats().quads, static_cast<int>(c.quads.size()));
}

std::vector<std::string> repeat(std::vector<std::string> unit, int times) {
  std::vector<std::string> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), unit.begin(), unit.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, BatchTest,
    ::testing::Values(BatchCase{"oneTextureOneBlend", repeat({"A"}, 40), 1},
                      BatchCase{"alternatingTextures", repeat({"A", "B"}, 10), 20},
                      BatchCase{"runsOfTextures", {"A", "A", "A", "B", "B", "B", "A", "A"}, 3},
                      BatchCase{"blendChangeSplits", {"A", "A", "A+", "A+", "A"}, 3},
                      BatchCase{"shaderChangeSplits", {"A", "S", "S", "A"}, 3},
                      BatchCase{"solidQuadsBatch", repeat({"S"}, 12), 1},
                      BatchCase{"emptyFrame", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every quad of a batch lands, also past the largest single draw call
// (16-bit indices), where the batch is split.
TEST_F(RenderTest, EveryQuadOfALongBatchIsDrawnWhereItBelongs) {
  constexpr int kQuads = 9000;
  auto white = plain({255, 255, 255, 255});
  auto colourOf = [](int i) {
    return Color4B{static_cast<uint8_t>(i % 251), static_cast<uint8_t>(i / 251 * 7), 200, 255};
  };
  renderer().beginFrame({0, 0, 0, 255});
  for (int i = 0; i < kQuads; ++i)
    renderer().drawQuad(quad({float(i % 480), float(i / 480), 1, 1}, colourOf(i)), white);
  renderer().endFrame();
  EXPECT_EQ(renderer().stats().quads, kQuads);
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  const Image frame = renderer().readFrame();
  int wrong = 0;
  for (int i = 0; i < kQuads; ++i)
    if (!near(at(frame, i % 480, i / 480), colourOf(i), 0)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

// A frame's quads go to GL in one upload and its draws start at offsets in
// it: past the 65536 vertices 16-bit indices reach, and across several
// draws, every quad must still land where it belongs.
TEST_F(RenderTest, DrawsFarIntoOneUploadStillDrawTheirOwnQuads) {
  constexpr int kQuads = 17500;  // beyond 16384 quads of 4 corners
  auto red = plain({255, 0, 0, 255});
  auto green = plain({0, 255, 0, 255});
  // Runs of uneven length switch texture so that draws start everywhere.
  auto redAt = [](int i) { return (i / 997) % 2 == 0; };
  renderer().beginFrame({0, 0, 0, 255});
  for (int i = 0; i < kQuads; ++i)
    renderer().drawQuad(quad({float(i % 480), float(i / 480), 1, 1}), redAt(i) ? red : green);
  renderer().endFrame();
  EXPECT_EQ(renderer().stats().quads, kQuads);
  EXPECT_EQ(renderer().stats().drawCalls, (kQuads + 996) / 997);
  const Image frame = renderer().readFrame();
  int wrong = 0;
  for (int i = 0; i < kQuads; ++i) {
    const Color4B expected = redAt(i) ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
    if (!near(at(frame, i % 480, i / 480), expected, 0)) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace eng::render::test
