#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

// One submitted quad: a texture 'A' to 'I' (nine, one more than a draw's
// slots), or 'S' for a solid quad; '+' marks the additive blend, '*' a quad
// of 1,100 points a side, past the batcher's budget of extra sampler reads
// on its own, rather than one of 3 × 3.
struct BatchCase {
  const char* name;
  std::vector<std::string> quads;
  int drawCalls;
};
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }
constexpr float kLargeSide = 1100;
static_assert(kLargeSide * kLargeSide > QuadBatcher::kExtraSampleBudget);

class BatchTest : public RenderTest, public ::testing::WithParamInterface<BatchCase> {};

Color4B colourOf(char texture) {
  return texture == 'S' ? Color4B{255, 255, 255, 255}
                        : Color4B{uint8_t(20 + (texture - 'A') * 25), uint8_t(240 - (texture - 'A') * 25), 90, 255};
}

// Each quad shows its own texture, whichever slot of whichever draw it got.
TEST_P(BatchTest, QuadsSharingBlendAndShaderShareADrawOverUpToEightTextures) {
  const BatchCase& c = GetParam();
  std::map<char, std::shared_ptr<Texture>> textures;
  for (char t = 'A'; t <= 'I'; ++t) textures[t] = plain(colourOf(t));
  renderer().beginFrame({0, 0, 0, 255});
  float x = 0;
  for (const std::string& q : c.quads) {
    const bool large = q.find('*') != std::string::npos;
    const Quad shape = quad({x, 0, large ? kLargeSide : 3, large ? kLargeSide : 3});
    const BlendFunc blend = q.find('+') != std::string::npos ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
    if (q[0] == 'S')
      renderer().drawSolidQuad(shape, blend);
    else
      renderer().drawQuad(shape, textures[q[0]], blend);
    x += 5;
  }
  renderer().endFrame();
  EXPECT_EQ(renderer().stats().drawCalls, c.drawCalls);
  EXPECT_EQ(renderer().stats().quads, static_cast<int>(c.quads.size()));
  const Image frame = renderer().readFrame();
  for (size_t i = 0; i < c.quads.size(); ++i)
    EXPECT_TRUE(near(at(frame, int(i) * 5 + 2, 2), colourOf(c.quads[i][0]), 0)) << "quad " << i << " " << c.quads[i];
}

std::vector<std::string> repeat(std::vector<std::string> unit, int times) {
  std::vector<std::string> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), unit.begin(), unit.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, BatchTest,
    ::testing::Values(BatchCase{"oneTextureOneBlend", repeat({"A"}, 40), 1},
                      BatchCase{"alternatingTextures", repeat({"A", "B"}, 10), 1},
                      BatchCase{"eightTexturesOverAndOver", repeat({"A", "B", "C", "D", "E", "F", "G", "H"}, 5), 1},
                      BatchCase{"aNinthTextureStartsADraw", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "A", "H"}, 2},
                      BatchCase{"blendChangeSplits", {"A", "A", "A+", "B+", "A"}, 3},
                      // Reading a second sampler all over a large quad costs more than a draw.
                      BatchCase{"aLargeQuadKeepsItsDrawToItsTexture", {"A*", "A", "B", "C"}, 2},
                      BatchCase{"aLargeQuadOfANewTextureStartsADraw", {"A", "B", "C*", "C"}, 2},
                      BatchCase{"aLargeQuadOfATextureInTheDrawStartsOne", {"A", "B", "A*", "B"}, 3},
                      BatchCase{"solidQuadsJoinTexturedOnes", {"A", "S", "S", "B"}, 1},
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
// draws, every quad must still land where it belongs, with its own texture.
TEST_F(RenderTest, DrawsFarIntoOneUploadStillDrawTheirOwnQuads) {
  constexpr int kQuads = 17500;  // beyond 16384 quads of 4 corners
  const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255};
  auto redTexture = plain(red);
  auto greenTexture = plain(green);
  // Opaque quads look the same under either blend, but a change of blend
  // starts a draw: runs of uneven length make draws start everywhere.
  auto blendAt = [](int i) {
    return (i / 997) % 2 == 0 ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
  };
  renderer().beginFrame({0, 0, 0, 255});
  for (int i = 0; i < kQuads; ++i)
    renderer().drawQuad(quad({float(i % 480), float(i / 480), 1, 1}), i % 2 ? greenTexture : redTexture, blendAt(i));
  renderer().endFrame();
  EXPECT_EQ(renderer().stats().quads, kQuads);
  EXPECT_EQ(renderer().stats().drawCalls, (kQuads + 996) / 997);
  const Image frame = renderer().readFrame();
  int wrong = 0;
  for (int i = 0; i < kQuads; ++i)
    if (!near(at(frame, i % 480, i / 480), i % 2 ? green : red, 0)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace eng::render::test
