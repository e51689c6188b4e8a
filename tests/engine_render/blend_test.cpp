#include <string>

#include "engine/core/ref.h"
#include "engine/graphics/texture2d.h"
#include "engine/render/screenshot.h"
#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

struct BlendCase {
  const char* name;
  Color4B background;
  Color4B texel;  // straight alpha, premultiplied on upload
  Color4B color;  // vertex colour, premultiplied
  BlendFunc blend;
  Color4B expected;
};
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class BlendTest : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, QuadOverBackgroundGivesTheComposite) {
  const BlendCase& c = GetParam();
  renderer().beginFrame(c.background);
  renderer().drawQuad(quad({100, 100, 50, 50}, c.color), plain(c.texel), c.blend);
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  EXPECT_TRUE(near(at(frame, 125, 125), c.expected));
  EXPECT_TRUE(near(at(frame, 90, 90), c.background, 0)) << "outside the quad";
}

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kHalf = premultipliedColor({255, 255, 255}, 128);  // opacity 128

INSTANTIATE_TEST_SUITE_P(
    Composites, BlendTest,
    ::testing::Values(
        // Opacity 128 on an opaque sprite: half the sprite plus half the ground.
        BlendCase{"opacity128",
                  {0, 0, 255, 255},
                  {255, 0, 0, 255},
                  kHalf,
                  BlendFunc::ALPHA_PREMULTIPLIED,
                  {128, 0, 127, 255}},
        // A half-transparent texel: premultiplied counts its alpha once...
        BlendCase{"texel128",
                  {100, 100, 100, 255},
                  {255, 255, 255, 128},
                  kWhite,
                  BlendFunc::ALPHA_PREMULTIPLIED,
                  {178, 178, 178, 255}},
        // ...source-alpha blending multiplies the premultiplied texel again.
        BlendCase{"texel128Straight",
                  {100, 100, 100, 255},
                  {255, 255, 255, 128},
                  kWhite,
                  BlendFunc::ALPHA_NON_PREMULTIPLIED,
                  {114, 114, 114, 255}},
        BlendCase{"texel128OverBlack",
                  {0, 0, 0, 255},
                  {255, 255, 255, 128},
                  kWhite,
                  BlendFunc::ALPHA_PREMULTIPLIED,
                  {128, 128, 128, 255}},
        BlendCase{"texel128StraightOverBlack",
                  {0, 0, 0, 255},
                  {255, 255, 255, 128},
                  kWhite,
                  BlendFunc::ALPHA_NON_PREMULTIPLIED,
                  {64, 64, 64, 255}},
        // Opacity and texel alpha multiply: 128 × 128 gives a quarter.
        BlendCase{"opacity128OnTexel128",
                  {100, 100, 100, 255},
                  {255, 255, 255, 128},
                  kHalf,
                  BlendFunc::ALPHA_PREMULTIPLIED,
                  {139, 139, 139, 255}},
        BlendCase{
            "additive", {100, 0, 0, 255}, {100, 100, 100, 255}, kWhite, BlendFunc::ADDITIVE, {200, 100, 100, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pictures come from the engine's decoder premultiplied and top row first, so
// the default blend shows a half-transparent white PNG pixel as half white
// over black, not as white, and above the picture's second row.
TEST_F(RenderTest, PicturesFromTheEngineDecoderArePremultipliedAndUpright) {
  TempDir dir;
  const std::string path = (dir / "half.png").string();
  std::string error;
  ASSERT_TRUE(writePng(path, Image{1, 2, {255, 255, 255, 128, 0, 0, 255, 255}}, error)) << error;
  RefPtr<Texture2D> picture(Texture2D::createWithFile(path));
  AutoreleasePool::instance().drain();
  ASSERT_TRUE(picture);
  ASSERT_TRUE(picture->hasPremultipliedAlpha());
  auto texture = Texture::fromPixels(picture->getPixelsWide(), picture->getPixelsHigh(),
                                     picture->getPixels().data(), Alpha::Premultiplied);
  renderer().beginFrame({0, 0, 0, 255});
  renderer().drawQuad(quad({0, 0, 20, 40}), texture);
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  EXPECT_TRUE(near(at(frame, 10, 35), {128, 128, 128, 255})) << "top row";
  EXPECT_TRUE(near(at(frame, 10, 5), {0, 0, 255, 255})) << "bottom row";
}

// A picture keeps its top row at the top, and an atlas frame picks out its
// own texels (pixel centres sit half a pixel off the texel centres, hence
// the tolerance).
TEST_F(RenderTest, PicturesAndAtlasFramesAreDrawnUpright) {
  const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  auto picture = texture(1, 2, {red, blue});  // red row on top
  auto atlas = texture(4, 2,
                       {red, green, blue, white,    // frame: the middle two
                        white, green, blue, red});  // columns, both rows
  renderer().beginFrame({0, 0, 0, 255});
  renderer().drawQuad(makeQuad({100, 100, 100, 100}, {0, 0, 1, 1}, {}), picture);
  renderer().drawQuad(makeQuad({300, 100, 100, 100}, {0.25f, 0, 0.5f, 1}, {}), atlas);
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  EXPECT_TRUE(near(at(frame, 150, 190), red)) << "top of the picture";
  EXPECT_TRUE(near(at(frame, 150, 110), blue)) << "bottom of the picture";
  EXPECT_TRUE(near(at(frame, 325, 150), green, 4)) << "frame's left column";
  EXPECT_TRUE(near(at(frame, 375, 150), blue, 4)) << "frame's right column";
}

}  // namespace
}  // namespace eng::render::test
