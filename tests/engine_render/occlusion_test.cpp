// What a frame hides: the pixels an opaque quad surely paints over, the
// quads wholly under such covers, and frames drawn without those (and
// without the clips and clears that then show nowhere) looking exactly as
// when everything is drawn.
#include "engine/render/occlusion.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/render/opaque_texels.h"
#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

// A quad from x0 to x1 and y0 to y1.
Quad at(float x0, float y0, float x1, float y1, const RectF& uv = {0, 0, 1, 1}) {
  return makeQuad({x0, y0, x1 - x0, y1 - y0}, uv, {255, 255, 255, 255});
}

struct InnerCase {
  const char* name;
  Quad quad;
  int textureWidth, textureHeight;
  PixelBox inner;
};

TEST(OcclusionTest, InnerPixelsAreThoseACoverSurelyPaintsWithItsOwnTexels) {
  Quad turned = at(10, 10, 20, 20);
  std::swap(turned[1].position, turned[2].position);  // a diamond's corners, not a rectangle's
  Quad rotatedFrame = at(0, 0, 16, 8);
  // An atlas's rotated frame: v runs along x, u along y.
  rotatedFrame[0].uv = {0, 0}, rotatedFrame[1].uv = {0, 1}, rotatedFrame[2].uv = {1, 0}, rotatedFrame[3].uv = {1, 1};
  const InnerCase cases[] = {
      {"noTextureWholePixels", at(10, 20, 30, 25), 0, 0, {10, 20, 30, 25}},
      {"noTextureEdgesOnPixelCentres", at(10.5f, 20, 30.5f, 25), 0, 0, {11, 20, 30, 25}},
      {"noTextureEdgesJustPastCentres", at(10.4f, 20, 30.6f, 25), 0, 0, {10, 20, 31, 25}},
      {"oneTexelTextureAnySample", at(10, 20, 30, 25), 1, 1, {10, 20, 30, 25}},
      // Texel for pixel: the edge pixels sample the texels' edge, where the
      // neighbours beyond could weigh in by rounding.
      {"texelForPixel", at(0, 0, 16, 16), 16, 16, {1, 1, 15, 15}},
      {"twoPixelsATexel", at(0, 0, 32, 32), 16, 16, {1, 1, 31, 31}},
      {"aFrameOfAnAtlas", at(0, 0, 40, 20, {0.25f, 0.5f, 0.5f, 0.25f}), 16, 16, {3, 3, 37, 17}},
      {"aRotatedFrame", rotatedFrame, 8, 16, {1, 1, 15, 7}},
      {"noTexelsAcross", at(0, 0, 16, 16, {0.5f, 0, 0, 1}), 16, 16, {}},
      {"notARectangle", turned, 0, 0, {}},
      {"thinnerThanAPixelCentre", at(10.6f, 0, 11.4f, 8), 0, 0, {}},
  };
  for (const InnerCase& c : cases)
    EXPECT_EQ(innerPixels(c.quad, 0, 0, 1, 1, c.textureWidth, c.textureHeight), c.inner) << c.name;
  // Design points mapped onto the screen's pixels.
  EXPECT_EQ(innerPixels(at(10, 10, 20, 20), 5, 100, 2, 2), (PixelBox{25, 120, 45, 140}));
}

struct PartCase {
  const char* name;
  Quad quad;
  RectF uv;
  RectF position, partUv;  // the part's bounds
};

RectF positionBounds(const Quad& q) {
  Quad asUv = q;
  for (QuadVertex& v : asUv) v.uv = v.position;
  return uvBounds(asUv);
}

TEST(OcclusionTest, ThePartOfAQuadShowingATextureRectangleFollowsItsTextureCoordinates) {
  Quad mirrored = at(0, 0, 40, 20);
  std::swap(mirrored[0].uv, mirrored[1].uv), std::swap(mirrored[2].uv, mirrored[3].uv);
  Quad rotatedFrame = at(0, 0, 16, 8);  // v along x, u along y
  rotatedFrame[0].uv = {0, 0}, rotatedFrame[1].uv = {0, 1}, rotatedFrame[2].uv = {1, 0}, rotatedFrame[3].uv = {1, 1};
  Quad diamond = at(10, 10, 20, 20);
  std::swap(diamond[1].position, diamond[2].position);
  const PartCase cases[] = {
      // uv.y runs top down, so the top rows of the texture are the quad's top.
      {"topRows", at(0, 0, 40, 20), {0, 0, 1, 0.25f}, {0, 15, 40, 5}, {0, 0, 1, 0.25f}},
      {"leftColumnsOfAFrame", at(0, 0, 40, 20, {0.5f, 0.5f, 0.5f, 0.5f}), {0.5f, 0, 0.125f, 1}, {0, 0, 10, 20},
       {0.5f, 0.5f, 0.125f, 0.5f}},
      {"mirroredTheRightOfTheQuad", mirrored, {0, 0, 0.25f, 1}, {30, 0, 10, 20}, {0, 0, 0.25f, 1}},
      {"turnedTheFirstColumnsAreItsBottom", rotatedFrame, {0, 0, 0.5f, 1}, {0, 0, 16, 4}, {0, 0, 0.5f, 1}},
      {"aRectangleBeyondIsTheWholeQuad", at(0, 0, 40, 20), {-1, -1, 3, 3}, {0, 0, 40, 20}, {0, 0, 1, 1}},
      {"notARectangle", diamond, {0, 0, 0.5f, 0.5f}, positionBounds(diamond), uvBounds(diamond)},
  };
  for (const PartCase& c : cases) {
    const Quad part = partShowing(c.quad, c.uv);
    const RectF position = positionBounds(part), uv = uvBounds(part);
    EXPECT_EQ(std::vector({position.x, position.y, position.width, position.height}),
              std::vector({c.position.x, c.position.y, c.position.width, c.position.height}))
        << c.name;
    EXPECT_EQ(std::vector({uv.x, uv.y, uv.width, uv.height}),
              std::vector({c.partUv.x, c.partUv.y, c.partUv.width, c.partUv.height}))
        << c.name;
  }
}

TEST(OcclusionTest, OnlyAnOpaqueColourUnderABlendThatKeepsTheSourceMayHide) {
  EXPECT_TRUE(mayHide(at(0, 0, 8, 8), BlendFunc::ALPHA_PREMULTIPLIED));
  EXPECT_TRUE(mayHide(at(0, 0, 8, 8), BlendFunc::ALPHA_NON_PREMULTIPLIED));
  EXPECT_TRUE(mayHide(at(0, 0, 8, 8), {BlendFactor::One, BlendFactor::Zero}));
  EXPECT_FALSE(mayHide(at(0, 0, 8, 8), BlendFunc::ADDITIVE));
  EXPECT_FALSE(mayHide(at(0, 0, 8, 8), {BlendFactor::DstColor, BlendFactor::Zero}));
  Quad fading = at(0, 0, 8, 8);
  fading[3].color.a = 254;
  EXPECT_FALSE(mayHide(fading, BlendFunc::ALPHA_PREMULTIPLIED));
}

TEST(OcclusionTest, CoversHoldABoxTogetherOrNot) {
  const std::vector<PixelBox> halves{{0, 0, 10, 20}, {10, 0, 20, 20}};
  EXPECT_TRUE(coveredBy({2, 2, 18, 18}, halves));
  EXPECT_TRUE(coveredBy({0, 0, 20, 20}, halves));
  EXPECT_FALSE(coveredBy({0, 0, 21, 20}, halves));
  EXPECT_FALSE(coveredBy({2, 2, 18, 18}, {{0, 0, 9, 20}, {10, 0, 20, 20}})) << "a column between them";
  EXPECT_TRUE(coveredBy({}, {})) << "nothing to cover";
  EXPECT_FALSE(coveredBy({0, 0, 1, 1}, {}));
  // What is left: the column between them, and the row above them.
  EXPECT_EQ(uncovered({2, 2, 18, 22}, {{0, 0, 9, 20}, {10, 0, 20, 20}}),
            (std::vector<PixelBox>{{2, 20, 18, 22}, {9, 2, 10, 20}}));
}

DrawnQuad drawn(PixelBox box, PixelBox cover = {}, bool mask = false) {
  DrawnQuad q;
  q.box = box;
  q.cover = cover;
  q.mask = mask;
  return q;
}

TEST(OcclusionTest, AQuadIsHiddenWhereLaterCoversHoldAllOfIt) {
  const PixelBox screen{0, 0, 100, 100};
  const std::vector<DrawnQuad> quads{
      drawn({10, 10, 20, 20}),                       // under the two halves
      drawn({10, 10, 20, 20}, {}, true),             // a clip's mask: marks the stencil whatever covers it
      drawn({45, 10, 60, 20}),                       // half out from under them
      drawn({0, 0, 50, 50}, {0, 0, 15, 50}),         // the left half...
      drawn({5, 0, 55, 50}, {15, 0, 50, 50}),        // ...and the right one
      drawn({60, 60, 70, 70}, {60, 60, 70, 70}),     // a cover with nothing under it
      drawn({58, 58, 72, 72}),                       // over that cover, so shown
  };
  const std::vector<bool> hidden = hiddenIn(quads, screen);
  EXPECT_EQ(hidden, (std::vector<bool>{true, false, false, false, false, false, false}));
  // Within a pass over the covered part only, the one half out is hidden too.
  EXPECT_EQ(hiddenIn(quads, {40, 0, 50, 50})[2], true);
}

// ---- Frames drawn with what is hidden left out ------------------------------

// Pictures of 16 × 16 texels: wholly opaque; an opaque 8 × 8 frame in the
// middle of transparent texels (as in an atlas); a picture whose texels
// are all opaque but one, of alpha 254; and one whose bottom four rows are
// a translucent fringe, as a header bar's.
struct Picture {
  std::shared_ptr<Texture> texture;
  OpaqueTexels texels;
  RectF frame;  // the uv of the part drawn
};

Picture picture(int kind, Color4B colour) {
  std::vector<uint8_t> rgba(16 * 16 * 4, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool inFrame = x >= 4 && x < 12 && y >= 4 && y < 12;
      if (kind == 1 && !inFrame) continue;
      uint8_t* p = &rgba[size_t(y * 16 + x) * 4];
      p[0] = uint8_t(colour.r ^ (x * 9)), p[1] = uint8_t(colour.g ^ (y * 13)), p[2] = colour.b;
      p[3] = (kind == 2 && x == 7 && y == 7) || (kind == 3 && y >= 12) ? (kind == 3 ? 90 : 254) : 255;
    }
  return {Texture::fromPixels(16, 16, rgba.data(), Alpha::Straight), OpaqueTexels(rgba.data(), 16, 16),
          kind == 1 ? RectF{0.25f, 0.25f, 0.5f, 0.5f} : RectF{0, 0, 1, 1}};
}

// What the GL adaptor tells of a quad of the picture's frame.
std::optional<RectF> opaqueTexels(const Quad& q, const Picture& p) {
  if (!mayHide(q, BlendFunc::ALPHA_PREMULTIPLIED)) return std::nullopt;
  return p.texels.opaquePart(p.frame.x, p.frame.y, p.frame.x + p.frame.width, p.frame.y + p.frame.height);
}

// The part of an image that differs from another, as "rows a to b, columns
// c to d", or nothing.
std::string differences(const Image& a, const Image& b) {
  PixelBox where{a.width, a.height, 0, 0};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = (size_t(y) * a.width + x) * 4;
      if (!std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i])) where = where.unitedWith({x, y, x + 1, y + 1});
    }
  if (where.empty()) return "";
  return "rows " + std::to_string(where.y0) + " to " + std::to_string(where.y1) + ", columns " +
         std::to_string(where.x0) + " to " + std::to_string(where.x1);
}

struct CoverCase {
  const char* name;
  int picture;  // as picture() makes them
  uint8_t alpha;
  int clip;  // 0 none, 1 a mask of the whole screen, 2 the same inverted
  RectF under;
  int quadsDrawn;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class CoverTest : public RenderTest, public ::testing::WithParamInterface<CoverCase> {};

// A bright quad under an opaque one at (100, 100), 160 points a side (ten
// pixels a texel, or twenty of a frame's eight texels): left out only where
// the cover paints over all of it, and the frame as if everything was drawn.
TEST_P(CoverTest, ACoverHidesOnlyWhatItsOwnTexelsPaintOver) {
  const CoverCase& c = GetParam();
  const Picture p = picture(c.picture, {30, 200, 60, 255});
  const Quad cover = makeQuad({100, 100, 160, 160}, p.frame, premultipliedColor({255, 255, 255}, c.alpha));
  renderer().beginFrame({0, 0, 0, 255});
  renderer().drawSolidQuad(makeQuad(c.under, {0, 0, 1, 1}, {255, 240, 0, 255}));
  if (c.clip) {
    renderer().beginClip({c.clip == 2, 1});
    renderer().drawSolidQuad(quad({0, 0, 480, 853}));
    renderer().beginClipContent();
  }
  renderer().drawQuad(cover, p.texture, BlendFunc::ALPHA_PREMULTIPLIED, opaqueTexels(cover, p));
  if (c.clip) renderer().endClip();
  renderer().endFrame();
  EXPECT_EQ(renderer().stats().quads, c.quadsDrawn);
  const Image part = renderer().readFrame();
  renderer().drawLastFrameWhole();
  EXPECT_EQ(differences(part, renderer().readFrame()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoverTest,
    ::testing::Values(CoverCase{"underItsMiddle", 0, 255, 0, {110, 110, 140, 140}, 1},
                      // The frame's edge pixels blend in the transparent texels around it.
                      CoverCase{"underAFramesMiddle", 1, 255, 0, {112, 112, 136, 136}, 1},
                      CoverCase{"underAFramesEdgePixels", 1, 255, 0, {101, 101, 158, 158}, 2},
                      CoverCase{"underAPictureWithATranslucentTexel", 2, 255, 0, {110, 110, 140, 140}, 2},
                      CoverCase{"underATranslucentColour", 0, 254, 0, {110, 110, 140, 140}, 2},
                      // Its opaque rows are the top three quarters, down to y 140.
                      CoverCase{"underAFringedPicturesOpaqueRows", 3, 255, 0, {110, 150, 140, 100}, 1},
                      CoverCase{"reachingItsFringe", 3, 255, 0, {110, 130, 140, 120}, 2},
                      // The clip's mask covers the screen: left out too.
                      CoverCase{"underACoverInAClipOfTheScreen", 0, 255, 1, {110, 110, 140, 140}, 1},
                      CoverCase{"underACoverOutsideAMaskOfTheScreen", 0, 255, 2, {110, 110, 140, 140}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A quad drifting under a bar whose opaque rows end at y 740 (a header over
// a cloud): only what shows below them is drawn again, and the frame looks
// as if drawn whole.
TEST_F(RenderTest, AQuadDriftingUnderAnOpaqueBandRepaintsOnlyWhereItShows) {
  const Picture bar = picture(3, {30, 200, 60, 255});
  const Quad header = makeQuad({0, 700, 480, 160}, bar.frame, {255, 255, 255, 255});
  for (int frame = 0; frame < 4; ++frame) {
    renderer().beginFrame({0, 0, 0, 255});
    renderer().drawSolidQuad(quad({0, 0, 480, 853}, {90, 90, 200, 255}));
    renderer().drawSolidQuad(quad({100, 720 + 0.3f * float(frame), 200, 100}, {250, 250, 250, 255}));
    renderer().drawQuad(header, bar.texture, BlendFunc::ALPHA_PREMULTIPLIED, opaqueTexels(header, bar));
    renderer().endFrame();
    ASSERT_TRUE(renderer().drewFrame());
    if (frame > 0) {
      ASSERT_FALSE(renderer().damaged().empty());
      // Half a texel, five pixels, above the band's edge at most.
      for (const PixelBox& b : renderer().damaged()) EXPECT_LE(b.y1, 746) << "frame " << frame;
    }
    const Image part = renderer().readFrame();
    renderer().drawLastFrameWhole();
    EXPECT_EQ(differences(part, renderer().readFrame()), "") << "frame " << frame;
  }
}

// Frames of quads, a few of them drifting or growing, opaque and not, some in clips
// whose masks cover the screen (left out of the passes), some in a clip of
// a small mask: each drawn as the renderer draws it, in part, and again
// plainly and whole; the two must agree pixel for pixel.
TEST_F(RenderTest, FramesDrawnWithoutWhatTheyHideLookAsIfDrawnWhole) {
  std::mt19937 dice(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(dice); };
  std::vector<Picture> pictures;
  for (int kind : {0, 1, 2, 3}) pictures.push_back(picture(kind, {200, 40, 90, 255}));
  struct Thing {
    RectF where;
    float dx, dy, grow;
    int picture;  // -1: a solid quad
    uint8_t alpha;
    int clip;  // 0 none, 1 a clip of the whole screen, 2 a clip of a small mask
  };
  std::vector<Thing> things;
  for (int i = 0; i < 40; ++i) {
    const bool big = i % 8 == 0;
    const float w = big ? uniform(200, 480) : uniform(4, 90), h = big ? uniform(200, 853) : uniform(4, 90);
    things.push_back({{uniform(-20, 480 - w / 2), uniform(-20, 853 - h / 2), w, h},
                      big || i % 3 ? 0.f : uniform(-1.5f, 1.5f), big || i % 3 ? 0.f : uniform(-1.5f, 1.5f),
                      !big && i % 5 == 1 ? uniform(0.98f, 1.02f) : 1.f, int(dice() % 5) - 1,
                      uint8_t(i % 4 == 3 ? 180 : 255), int(dice() % 3)});
  }
  const std::shared_ptr<Texture> white = plain({255, 255, 255, 255});
  int drawnInPart = 0, leftOut = 0;
  for (int frame = 0; frame < 90; ++frame) {
    renderer().beginFrame({10, 20, 30, 255});
    int quads = 0;
    auto draw = [&](const Thing& t) {
      const Color4B colour = premultipliedColor({255, 255, 255}, t.alpha);
      if (t.picture < 0) return renderer().drawSolidQuad(makeQuad(t.where, {0, 0, 1, 1}, colour));
      const Picture& p = pictures[size_t(t.picture)];
      const Quad q = makeQuad(t.where, p.frame, colour);
      renderer().drawQuad(q, p.texture, BlendFunc::ALPHA_PREMULTIPLIED, opaqueTexels(q, p));
    };
    for (const Thing& t : things) {
      ++quads;
      if (t.clip == 0) {
        draw(t);
        continue;
      }
      renderer().beginClip({false, 1});
      renderer().drawQuad(t.clip == 1 ? quad({0, 0, 480, 853}) : quad({100.3f, 200.6f, 150, 260}), white);
      renderer().beginClipContent();
      draw(t);
      renderer().endClip();
      ++quads;
    }
    renderer().endFrame();
    if (renderer().drewFrame()) {
      const Image part = renderer().readFrame();
      const auto& d = renderer().damaged();
      if (!(d.size() == 1 && d[0] == PixelBox{0, 0, 480, 853})) ++drawnInPart;
      if (renderer().stats().quads < quads) ++leftOut;
      renderer().drawLastFrameWhole();
      const Image whole = renderer().readFrame();
      ASSERT_EQ(part.rgba.size(), whole.rgba.size());
      int differ = 0;
      for (size_t i = 0; i < part.rgba.size(); i += 4)
        differ += !std::equal(&part.rgba[i], &part.rgba[i] + 4, &whole.rgba[i]);
      ASSERT_EQ(differ, 0) << "frame " << frame;
    }
    for (Thing& t : things) {
      t.where.x += t.dx, t.where.y += t.dy;
      t.where.width *= t.grow, t.where.height *= t.grow;
    }
  }
  EXPECT_GT(drawnInPart, 0);
  EXPECT_GT(leftOut, 0) << "no quad was ever left out";
}

}  // namespace
}  // namespace eng::render::test
