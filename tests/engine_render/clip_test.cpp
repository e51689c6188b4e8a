#include <string>
#include <vector>

#include "engine/services/log.h"
#include "tests/engine_render/render_fixture.h"

namespace eng::render::test {
namespace {

constexpr Color4B kGround{0, 0, 0, 255};
constexpr Color4B kContent{255, 0, 0, 255};
const RectF kScreen{0, 0, 480, 853};

// A 16 × 16 mask picture: opaque with a transparent 8 × 8 hole in its
// middle, drawn at (100, 100) as 160 × 160: the hole spans 140..220.
std::shared_ptr<Texture> maskWithHole() {
  std::vector<Color4B> pixels(16 * 16, Color4B{255, 255, 255, 255});
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) pixels[y * 16 + x] = {0, 0, 0, 0};
  return RenderTest::texture(16, 16, pixels);
}

struct HoleCase {
  const char* name;
  ClipOptions options;
  bool inHole, onMask, outside;  // where the content shows
};
void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.name; }

class HoleTest : public RenderTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(HoleTest, ContentShowsWhereTheMaskAllows) {
  const HoleCase& c = GetParam();
  renderer().beginFrame(kGround);
  renderer().beginClip(c.options);
  renderer().drawQuad(quad({100, 100, 160, 160}), maskWithHole());
  renderer().beginClipContent();
  renderer().drawSolidQuad(quad(kScreen, kContent));
  renderer().endClip();
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  auto expect = [&](bool shows, int x, int y, const char* where) {
    EXPECT_TRUE(near(at(frame, x, y), shows ? kContent : kGround, 0)) << where;
  };
  expect(c.inHole, 180, 180, "in the hole");
  expect(c.inHole, 145, 215, "in the hole, near its corner");
  expect(c.onMask, 110, 180, "on the mask");
  expect(c.onMask, 180, 250, "on the mask");
  expect(c.outside, 50, 50, "outside the mask picture");
  expect(c.outside, 400, 800, "outside the mask picture");
}

INSTANTIATE_TEST_SUITE_P(
    Masks, HoleTest,
    ::testing::Values(HoleCase{"plain", {false, 0.5f}, false, true, false},
                      HoleCase{"inverted", {true, 0.5f}, true, false, true},
                      // No alpha test: the whole picture's quad is the mask.
                      HoleCase{"noAlphaTest", {false, 1}, true, true, false},
                      HoleCase{"noAlphaTestInverted", {true, 1}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ThresholdCase {
  float threshold;
  bool counts[4];  // for mask alphas 0, 64, 128, 255
};
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << "threshold " << c.threshold; }

class ThresholdTest : public RenderTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Only mask pixels more opaque than the threshold let the content through.
TEST_P(ThresholdTest, MaskPixelsAboveTheThresholdCount) {
  const ThresholdCase& c = GetParam();
  const uint8_t alphas[4] = {0, 64, 128, 255};
  std::vector<Color4B> stripes;
  for (uint8_t a : alphas)
    for (int i = 0; i < 4; ++i) stripes.push_back({255, 255, 255, a});
  renderer().beginFrame(kGround);
  renderer().beginClip({false, c.threshold});
  renderer().drawQuad(quad({0, 0, 400, 100}), texture(16, 1, stripes));
  renderer().beginClipContent();
  renderer().drawSolidQuad(quad(kScreen, kContent));
  renderer().endClip();
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  for (int s = 0; s < 4; ++s)
    EXPECT_TRUE(near(at(frame, s * 100 + 50, 50), c.counts[s] ? kContent : kGround, 0))
        << "mask alpha " << +alphas[s] << ", threshold " << c.threshold;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ThresholdTest,
                         ::testing::Values(ThresholdCase{1, {true, true, true, true}},
                                           ThresholdCase{0.5f, {false, false, true, true}},
                                           ThresholdCase{0.2f, {false, true, true, true}},
                                           ThresholdCase{0, {false, true, true, true}},
                                           ThresholdCase{0.99f, {false, false, false, true}}));

// An inverted clip inside a plain one: content shows inside the outer mask
// but outside the inner one; once the inner clip ends, the outer one alone
// applies again.
TEST_F(RenderTest, NestedClipsCombineAndUnwind) {
  const Color4B kLater{0, 0, 255, 255};
  renderer().beginFrame(kGround);
  renderer().beginClip({});
  renderer().drawSolidQuad(quad({100, 100, 200, 200}));
  renderer().beginClipContent();
  renderer().beginClip({true, 1});
  renderer().drawSolidQuad(quad({150, 150, 50, 50}));
  renderer().beginClipContent();
  renderer().drawSolidQuad(quad(kScreen, kContent));
  renderer().endClip();
  renderer().drawSolidQuad(quad({0, 0, 480, 120}, kLater));
  renderer().endClip();
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  EXPECT_TRUE(near(at(frame, 250, 250), kContent, 0)) << "inside outer, outside inner";
  EXPECT_TRUE(near(at(frame, 175, 175), kGround, 0)) << "inside inner";
  EXPECT_TRUE(near(at(frame, 50, 250), kGround, 0)) << "outside outer";
  EXPECT_TRUE(near(at(frame, 110, 110), kLater, 0)) << "after the inner clip, outer only";
  EXPECT_TRUE(near(at(frame, 50, 110), kGround, 0)) << "after the inner clip, outside outer";
  EXPECT_TRUE(near(at(frame, 175, 140), kContent, 0));
}

// Clips one after another in a frame each take a stencil bit no mask has
// marked yet; past eight a bit is cleared for reuse. Every clip, the last
// ones inside an open clip and inverted, must show its own mask only.
TEST_F(RenderTest, ManyClipsInAFrameEachShowOnlyTheirOwnMask) {
  constexpr int kClips = 12;
  const Color4B kOuter{0, 0, 255, 255};
  auto cell = [](int i) { return RectF{float(i % 4) * 120, float(i / 4) * 120, 120, 120}; };
  renderer().beginFrame(kGround);
  // An outer clip open through the last four: its bit must survive their clears.
  for (int i = 0; i < kClips; ++i) {
    if (i == 8) {
      renderer().beginClip({});
      renderer().drawSolidQuad(quad({0, 0, 480, 360}));
      renderer().beginClipContent();
    }
    const bool inverted = i >= 8;
    renderer().beginClip({inverted, 1});
    // The mask: the middle of this cell; inverted, the rest of the row.
    const RectF c = cell(i);
    renderer().drawSolidQuad(quad({c.x + 30, c.y + 30, 60, 60}));
    renderer().beginClipContent();
    renderer().drawSolidQuad(quad(inverted ? RectF{c.x, c.y, 120, 120} : kScreen, kContent));
    renderer().endClip();
  }
  renderer().endClip();
  renderer().beginClip({});
  renderer().drawSolidQuad(quad({0, 400, 100, 100}));
  renderer().beginClipContent();
  renderer().drawSolidQuad(quad(kScreen, kOuter));
  renderer().endClip();
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  for (int i = 0; i < kClips; ++i) {
    const RectF c = cell(i);
    const bool inverted = i >= 8;
    EXPECT_TRUE(near(at(frame, int(c.x) + 60, int(c.y) + 60), inverted ? kGround : kContent, 0)) << "clip " << i;
    EXPECT_TRUE(near(at(frame, int(c.x) + 10, int(c.y) + 10), inverted ? kContent : kGround, 0)) << "clip " << i;
  }
  EXPECT_TRUE(near(at(frame, 50, 450), kOuter, 0)) << "a clip after them all";
  EXPECT_TRUE(near(at(frame, 150, 450), kGround, 0)) << "a clip after them all";
}

// Eight levels clip; a ninth is drawn as its parent's content, its mask
// ignored, rather than corrupting the stencil bits of the others.
TEST_F(RenderTest, ClipsNestEightDeepAndDeeperLevelsAreIgnored) {
  renderer().beginFrame(kGround);
  for (int level = 0; level < StencilClips::kMaxDepth + 1; ++level) {
    renderer().beginClip({});
    const float inset = 20.f * level;
    renderer().drawSolidQuad(quad({inset, inset, 400 - 2 * inset, 400 - 2 * inset}));
    renderer().beginClipContent();
  }
  renderer().drawSolidQuad(quad(kScreen, kContent));
  for (int level = 0; level < StencilClips::kMaxDepth + 1; ++level) renderer().endClip();
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  // The eighth level's mask spans 140..260; the ninth's (160..240) is ignored.
  EXPECT_TRUE(near(at(frame, 145, 200), kContent, 0));
  EXPECT_TRUE(near(at(frame, 200, 200), kContent, 0));
  EXPECT_TRUE(near(at(frame, 135, 200), kGround, 0));
  EXPECT_TRUE(near(at(frame, 10, 10), kGround, 0));
}

}  // namespace
}  // namespace eng::render::test

namespace eng::render::test {
namespace {

// Unbalanced calls are reported through the log and ignored, and a clip left
// open does not leak its stencil test into the next frame.
TEST_F(RenderTest, UnbalancedCallsAreReportedAndDoNotOutliveTheFrame) {
  std::string messages;
  setLogSink([&](LogLevel, std::string_view tag, std::string_view message) {
    messages += std::string(tag) + ": " + std::string(message) + "\n";
  });
  renderer().beginFrame(kGround);
  renderer().endClip();
  renderer().beginClipContent();
  renderer().endTarget();
  renderer().beginClip({});
  renderer().drawSolidQuad(quad({0, 0, 10, 10}));
  renderer().beginClipContent();
  renderer().endFrame();
  setLogSink(nullptr);
  for (const char* says :
       {"clip ended without a clip", "clip content without a clip mask",
        "render target ended without one begun", "clip or render target left open"})
    EXPECT_NE(messages.find(std::string("render: ") + says), std::string::npos) << messages;

  renderer().beginFrame(kGround);
  renderer().drawSolidQuad(quad(kScreen, kContent));
  renderer().endFrame();
  const Image frame = renderer().readFrame();
  EXPECT_TRUE(near(at(frame, 5, 5), kContent, 0));
  EXPECT_TRUE(near(at(frame, 300, 600), kContent, 0)) << "outside the left-open clip";
}

}  // namespace
}  // namespace eng::render::test
