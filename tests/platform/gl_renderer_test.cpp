// The scene graph drawn through the GL adaptor: corner order and texture
// orientation, uploads that follow a texture's version, GPU copies that go
// with their texture, blend factors, clips and render targets; and the
// game's frames drawn only where they changed, as if drawn whole.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/graphics/baked_node.h"
#include "engine/graphics/clipping_node.h"
#include "engine/graphics/layer_color.h"
#include "engine/graphics/quad_util.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture2d.h"
#include "engine/platform/script.h"
#include "engine/render/gpu_objects.h"
#include "engine/services/clock.h"
#include "engine/services/random.h"
#include "engine/services/settings_store.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_scene.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_teach.h"
#include "game/play/kl_game_teach_steps.h"
#include "tests/platform/platform_fixture.h"

namespace eng::platform::test {
namespace {

Scene* show(Node* node) {
  auto* scene = Scene::create();
  scene->addChild(node);
  Director::getInstance()->runWithScene(scene);
  return scene;
}

Texture2D* pixels(int w, int h, std::vector<uint8_t> rgba) {
  return Texture2D::createWithPixels(w, h, std::move(rgba));
}

Sprite* spriteOver(Texture2D* texture, float x, float y, float side) {
  auto* s = Sprite::createWithTexture(texture);
  s->setPosition(x, y);
  s->setScale(side / texture->getPixelsWide(), side / texture->getPixelsHigh());
  return s;
}

using GlRendererTest = PlatformTest;

TEST_F(GlRendererTest, TextureCornersLandWhereTheSceneGraphPutsThem) {
  // Top row red, green; bottom row blue, white.
  auto* texture = pixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  show(spriteOver(texture, 100, 100, 100));  // covers 50 .. 150 both ways
  const render::Image f = frame();
  // The texel centres, give or take the filter's blending across a pixel.
  EXPECT_TRUE(near(at(f, 75, 125), {255, 0, 0, 255}, 12));
  EXPECT_TRUE(near(at(f, 125, 125), {0, 255, 0, 255}, 12));
  EXPECT_TRUE(near(at(f, 75, 75), {0, 0, 255, 255}, 12));
  EXPECT_TRUE(near(at(f, 125, 75), {255, 255, 255, 255}, 12));
  EXPECT_TRUE(near(at(f, 160, 100), {0, 0, 0, 255}));
}

TEST_F(GlRendererTest, NewPixelsAreUploadedAgainAndOnlyThen) {
  auto* texture = pixels(1, 1, {255, 0, 0, 255});
  show(spriteOver(texture, 100, 100, 40));
  EXPECT_TRUE(near(at(frame(), 100, 100), {255, 0, 0, 255}));
  texture->setPixels(1, 1, {0, 0, 255, 255});
  EXPECT_TRUE(near(at(frame(), 100, 100), {0, 0, 255, 255}));
  EXPECT_TRUE(near(at(frame(), 100, 100), {0, 0, 255, 255}));
}

TEST_F(GlRendererTest, AGpuCopyGoesWithItsTexture) {
  auto* layer = Layer::create();
  show(layer);
  frame();
  const size_t before = window().renderer().textureCount();
  auto* sprite = spriteOver(pixels(1, 1, {0, 255, 0, 255}), 100, 100, 20);
  layer->addChild(sprite);
  frame();
  EXPECT_EQ(window().renderer().textureCount(), before + 1);
  sprite->removeFromParent();
  frame();
  EXPECT_EQ(window().renderer().textureCount(), before);
}

struct BlendCase {
  BlendFunc blend;
  Color4B source;  // the sprite, drawn over dark red (100, 0, 0)
  Color4B expected;
};

TEST_F(GlRendererTest, BlendFactorsReachTheGpu) {
  const BlendCase cases[] = {
      {{BlendFactor::One, BlendFactor::One}, {0, 100, 0, 255}, {100, 100, 0, 255}},
      {{BlendFactor::Zero, BlendFactor::One}, {0, 100, 0, 255}, {100, 0, 0, 255}},
      {{BlendFactor::DstColor, BlendFactor::Zero}, {128, 128, 128, 255}, {50, 0, 0, 255}},
      {BlendFunc::ALPHA_PREMULTIPLIED, {0, 64, 0, 128}, {50, 64, 0, 255}},
  };
  for (const BlendCase& c : cases) {
    Director::getInstance()->reset();
    window().attach();
    auto* back = LayerColor::create({100, 0, 0, 255});
    auto* sprite = spriteOver(pixels(1, 1, {c.source.r, c.source.g, c.source.b, c.source.a}), 100, 100, 40);
    sprite->setBlendFunc(c.blend);
    back->addChild(sprite);
    show(back);
    EXPECT_TRUE(near(at(frame(), 100, 100), c.expected))
        << "blend " << int(c.blend.src) << ", " << int(c.blend.dst);
  }
}

TEST_F(GlRendererTest, ClipsShowTheirContentInsideOrOutsideTheStencil) {
  for (bool inverted : {false, true}) {
    Director::getInstance()->reset();
    window().attach();
    auto* stencil = LayerColor::create({255, 255, 255, 255}, 100, 100);  // 0 .. 100
    auto* clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    clip->addChild(LayerColor::create({0, 200, 0, 255}));
    show(clip);
    const render::Image f = frame();
    const Color4B green{0, 200, 0, 255}, black{0, 0, 0, 255};
    EXPECT_TRUE(near(at(f, 50, 50), inverted ? black : green)) << "inverted " << inverted;
    EXPECT_TRUE(near(at(f, 300, 300), inverted ? green : black)) << "inverted " << inverted;
  }
}

// Draws its children into a 64 × 64 target covering design (0, 0) .. (100,
// 100), then shows the target as a quad over shown, (200, 200) .. (264, 264)
// unless set.
class ThroughTarget : public Node {
 public:
  static ThroughTarget* create() { return createWithInit<ThroughTarget>(); }
  void visit(eng::Renderer& renderer, const AffineTransform& parentToWorld) override {
    renderer.beginTarget(target_.get(), Rect(0, 0, 100, 100));
    Node::visit(renderer, parentToWorld);
    renderer.endTarget();
    QuadCommand quad;
    quad.texture = target_.get();
    setQuadCorners(quad, AffineTransform::IDENTITY, shown);
    setQuadUv(quad, Rect(0, 0, 1, 1));
    setQuadColor(quad, {255, 255, 255, 255});
    renderer.submit(quad);
  }
  Rect shown{200, 200, 64, 64};

 private:
  RefPtr<Texture2D> target_{Texture2D::createRenderTarget(64, 64)};
};

ThroughTarget* throughTarget(const Rect& shown, Color4B colour) {
  auto* node = ThroughTarget::create();
  node->shown = shown;
  node->addChild(LayerColor::create(colour, 100, 100));
  return node;
}

TEST_F(GlRendererTest, ARenderTargetShowsWhatWasDrawnIntoIt) {
  auto* node = ThroughTarget::create();
  // Red in the upper half of the target's area, blue in the lower.
  auto* top = LayerColor::create({255, 0, 0, 255}, 100, 50);
  top->setPosition(0, 50);
  node->addChild(top);
  node->addChild(LayerColor::create({0, 0, 255, 255}, 100, 50));
  show(node);
  const render::Image f = frame();
  EXPECT_TRUE(near(at(f, 232, 250), {255, 0, 0, 255}));
  EXPECT_TRUE(near(at(f, 232, 214), {0, 0, 255, 255}));
  EXPECT_TRUE(near(at(f, 50, 75), {0, 0, 0, 255})) << "the children went to the target, not the screen";
}

// Render targets side by side share one GL target, each drawn back before
// the next begins; one inside another's subtree gets a target of its own.
TEST_F(GlRendererTest, RenderTargetsSideBySideAndNestedEachShowTheirOwn) {
  auto* layer = Node::create();
  layer->addChild(throughTarget({200, 200, 64, 64}, {255, 0, 0, 255}));
  layer->addChild(throughTarget({300, 200, 64, 64}, {0, 0, 255, 255}));
  // Green, with a yellow target in the middle of its area.
  auto* outer = throughTarget({200, 300, 64, 64}, {0, 255, 0, 255});
  outer->addChild(throughTarget({25, 25, 50, 50}, {255, 255, 0, 255}));
  layer->addChild(outer);
  show(layer);
  const render::Image f = frame();
  EXPECT_TRUE(near(at(f, 232, 232), {255, 0, 0, 255}));
  EXPECT_TRUE(near(at(f, 332, 232), {0, 0, 255, 255}));
  EXPECT_TRUE(near(at(f, 205, 305), {0, 255, 0, 255}));
  EXPECT_TRUE(near(at(f, 232, 332), {255, 255, 0, 255}));
}

// A kept target is drawn once and shows its drawing frame after frame,
// whatever shared targets draw in between. When its texture goes, its GL
// target waits for the next kept target of its size.
TEST_F(GlRendererTest, AKeptTargetShowsItsDrawingInLaterFramesAndItsGlTargetServesTheNext) {
  auto* layer = Node::create();
  show(layer);
  frame();
  const int targetsBefore = render::liveGpuObjects().renderTargets;
  const auto baked = [&](Color4B colour) {
    auto* node = BakedNode::create(Rect(0, 0, 100, 100));
    node->setPosition(200, 200);
    auto* box = LayerColor::create(colour, 100, 50);
    box->setPosition(0, 50);
    node->addChild(box);
    layer->addChild(node);
    return node;
  };
  BakedNode* red = baked({255, 0, 0, 255});
  layer->addChild(throughTarget({300, 200, 64, 64}, {0, 0, 255, 255}));
  for (int i = 0; i < 3; ++i) {
    const render::Image f = frame();
    EXPECT_TRUE(near(at(f, 250, 275), {255, 0, 0, 255})) << "frame " << i;
    EXPECT_TRUE(near(at(f, 250, 225), {0, 0, 0, 255})) << "frame " << i;
    EXPECT_TRUE(near(at(f, 332, 232), {0, 0, 255, 255})) << "frame " << i;
    red->getChildren().front()->setColor({0, 255, 0});  // shows only once baked again
  }
  red->rebake();
  EXPECT_TRUE(near(at(frame(), 250, 275), {0, 255, 0, 255}));
  const int withKept = render::liveGpuObjects().renderTargets;
  EXPECT_GE(withKept, targetsBefore + 1);

  red->removeFromParent();
  frame();
  EXPECT_EQ(window().renderer().spareTargetCount(), 1u);
  baked({255, 255, 0, 255});
  EXPECT_TRUE(near(at(frame(), 250, 275), {255, 255, 0, 255})) << "drawn afresh into the spare";
  EXPECT_EQ(window().renderer().spareTargetCount(), 0u);
  EXPECT_EQ(render::liveGpuObjects().renderTargets, withKept) << "no GL target made or dropped";
}

// Drawn through a kept target, a picture on the screen's pixel grid looks
// as it does drawn directly.
TEST_F(GlRendererTest, ABakedPictureLooksAsTheSameDrawnDirectly) {
  std::vector<uint8_t> rgba;
  for (int p = 0; p < 16 * 16; ++p)
    rgba.insert(rgba.end(), {uint8_t(p * 7 % 256), uint8_t(p % 16 * 16), 90, uint8_t(p % 3 ? 255 : 128)});
  const auto scene = [&](bool bake) {
    auto* layer = Node::create();
    Node* parent = layer;
    if (bake) {
      parent = BakedNode::create(Rect(0, 0, 480, 853));
      layer->addChild(parent);
    }
    parent->addChild(LayerColor::create({30, 60, 90, 255}, 480, 853));
    parent->addChild(spriteOver(pixels(16, 16, rgba), 100, 100, 64));
    show(layer);
    frame();
    return frame();
  };
  const render::Image direct = scene(false), baked = scene(true);
  for (int y = 60; y < 140; y += 3)
    for (int x = 60; x < 140; x += 3) ASSERT_TRUE(near(at(baked, x, y), at(direct, x, y), 2)) << x << ", " << y;
}

// Small pictures share a texture page: drawn next to each other they take
// one draw call, and each filters as a texture of its own would, its edge
// never tinted by its neighbours on the page.
TEST_F(GlRendererTest, SmallPicturesShareADrawCallAndKeepTheirOwnEdges) {
  auto* layer = Node::create();
  const Color4B colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  for (int i = 0; i < 3; ++i) {
    const Color4B c = colours[i];
    // A bright ring round a dark middle: the ring is the edge a neighbour would tint.
    std::vector<uint8_t> rgba;
    for (int p = 0; p < 16; ++p) {
      const bool ring = p / 4 == 0 || p / 4 == 3 || p % 4 == 0 || p % 4 == 3;
      for (uint8_t v : {c.r, c.g, c.b}) rgba.push_back(ring ? v : v / 4);
      rgba.push_back(255);
    }
    layer->addChild(spriteOver(pixels(4, 4, rgba), 60 + i * 50.f, 100, 40));
  }
  show(layer);
  const render::Image f = frame();
  EXPECT_EQ(window().renderer().stats().drawCalls, 1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int left = 60 + i * 50 - 20, bottom = 80;
    for (auto [x, y] : {std::pair{left, bottom}, {left + 39, bottom + 39}, {left, bottom + 20},
                        {left + 20, bottom + 39}})
      EXPECT_TRUE(near(at(f, x, y), colours[i], 2)) << x << ", " << y;
  }
}

// A page that fills up mid-frame starts a new one; what was already drawn
// from the old page keeps its pictures.
TEST_F(GlRendererTest, PicturesStillShowWhenTheirPageFillsMidFrame) {
  auto* layer = Node::create();
  std::vector<Color4B> colours;
  for (int i = 0; i < 20; ++i) {  // 16 pictures of this size fill a page
    const Color4B c{uint8_t(40 + i * 10), uint8_t(250 - i * 12), uint8_t(i * 12), 255};
    colours.push_back(c);
    std::vector<uint8_t> rgba;
    for (int p = 0; p < 250 * 250; ++p) rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
    layer->addChild(spriteOver(pixels(250, 250, rgba), 20 + (i % 7) * 30.f, 100 + (i / 7) * 30.f, 20));
  }
  show(layer);
  const render::Image f = frame();
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(near(at(f, 20 + (i % 7) * 30, 100 + (i / 7) * 30), colours[i], 2)) << i;
  // And again in the next frame, when they all go up once more.
  const render::Image again = frame();
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(near(at(again, 20 + (i % 7) * 30, 100 + (i / 7) * 30), colours[i], 2)) << i;
}

// A sprite whose rectangle reaches past its picture shows the picture's edge
// pixels there, as a texture of its own clamps them, never the page around it.
TEST_F(GlRendererTest, ARectanglePastThePictureRepeatsItsEdge) {
  auto* layer = Node::create();
  // A neighbour on the page first, then the picture: red left column, blue right.
  layer->addChild(spriteOver(pixels(2, 2, {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}), 400, 400, 10));
  auto* wide = Sprite::createWithTexture(
      pixels(2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255}));
  wide->setTextureRect({0, 0, 8, 2});  // three picture widths past its right edge
  wide->setScale(10);
  wide->setPosition(200, 200);  // 160 .. 240 across
  layer->addChild(wide);
  show(layer);
  const render::Image f = frame();
  EXPECT_TRUE(near(at(f, 162, 200), {255, 0, 0, 255}, 12));
  for (int x : {190, 215, 238}) EXPECT_TRUE(near(at(f, x, 200), {0, 0, 255, 255}, 2)) << x;
}

// An atlas frame of nothing but zero texels (a placeholder layer) is left
// out, since drawing it would change no pixel; unless its blend clears what
// is below, or it marks a clip's stencil by its area.
TEST_F(GlRendererTest, AQuadOfNothingIsLeftOutUnlessItWouldChangeSomething) {
  // 16 × 4: columns 0 .. 3 empty, 8 .. 15 green.
  std::vector<uint8_t> rgba(16 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 8; x < 16; ++x) rgba[size_t(y * 16 + x) * 4 + 1] = rgba[size_t(y * 16 + x) * 4 + 3] = 255;
  RefPtr<Texture2D> atlas(pixels(16, 4, rgba));
  auto frameAt = [&](float x) {
    auto* s = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(atlas.get(), {x, 0, 4, 4}));
    s->setScale(10);
    s->setPosition(100, 100);
    return s;
  };
  struct Case {
    const char* name;
    float frameX;
    BlendFunc blend;
    int quads;  // the dark red background's included
    Color4B at100;
  };
  const Color4B darkRed{100, 0, 0, 255};
  const Case cases[] = {
      {"empty", 0, BlendFunc::ALPHA_PREMULTIPLIED, 1, darkRed},
      {"emptyAdditive", 0, BlendFunc::ADDITIVE, 1, darkRed},
      {"emptyClearingBelow", 0, {BlendFactor::One, BlendFactor::Zero}, 2, {0, 0, 0, 255}},
      {"green", 10, BlendFunc::ALPHA_PREMULTIPLIED, 2, {0, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    Director::getInstance()->reset();
    window().attach();
    auto* back = LayerColor::create(darkRed);
    Sprite* sprite = frameAt(c.frameX);
    sprite->setBlendFunc(c.blend);
    back->addChild(sprite);
    show(back);
    const render::Image f = frame();
    EXPECT_EQ(window().renderer().stats().quads, c.quads) << c.name;
    EXPECT_TRUE(near(at(f, 100, 100), c.at100)) << c.name;
  }
  // As a stencil counted by area, the empty frame still opens its clip; by
  // alpha it opens nothing.
  for (float threshold : {1.0f, 0.5f}) {
    Director::getInstance()->reset();
    window().attach();
    auto* clip = ClippingNode::create(frameAt(0));
    clip->setAlphaThreshold(threshold);
    clip->addChild(LayerColor::create({0, 0, 200, 255}));
    show(clip);
    const Color4B inside = threshold >= 1 ? Color4B{0, 0, 200, 255} : Color4B{0, 0, 0, 255};
    EXPECT_TRUE(near(at(frame(), 100, 100), inside)) << "threshold " << threshold;
  }
}


// A picture whose texels are all opaque hides what it covers, so that is not
// drawn: on the texture page, on a texture of its own, and not where one
// texel lets a little of what is below through. So does one whose opaque
// rows stop short of a translucent fringe at its bottom, over them.
TEST_F(GlRendererTest, WhatAnOpaquePictureCoversIsNotDrawn) {
  struct Case {
    const char* name;
    int side;  // of the picture, in pixels: past 256 it has a texture of its own
    uint8_t oneAlpha;
    int fringe;  // rows at its bottom, of alpha 90
    int quads;
  };
  const Case cases[] = {{"onThePage", 16, 255, 0, 1},
                        {"ofItsOwn", 300, 255, 0, 1},
                        {"withATranslucentTexel", 16, 254, 0, 2},
                        {"overItsFringeOnThePage", 16, 255, 4, 1},
                        {"overItsFringeOfItsOwn", 300, 255, 75, 1},
                        {"whenTheFringeReachesWhatIsBelow", 16, 255, 7, 2}};
  for (const Case& c : cases) {
    Director::getInstance()->reset();
    window().attach();
    std::vector<uint8_t> rgba(size_t(c.side) * c.side * 4, 255);
    rgba[(size_t(c.side / 2) * size_t(c.side) + size_t(c.side / 2)) * 4 + 3] = c.oneAlpha;  // its middle texel
    for (size_t y = size_t(c.side - c.fringe); y < size_t(c.side); ++y)
      for (size_t x = 0; x < size_t(c.side); ++x) rgba[(y * size_t(c.side) + x) * 4 + 3] = 90;
    auto* top = spriteOver(pixels(c.side, c.side, rgba), 200, 300, 150);
    auto* under = spriteOver(pixels(1, 1, {255, 0, 0, 255}), 200, 300, 60);
    auto* scene = show(under);
    scene->addChild(top);
    const render::Image f = frame();
    EXPECT_EQ(window().renderer().stats().quads, c.quads) << c.name;
    EXPECT_TRUE(near(at(f, 200, 300), {255, 255, 255, 255})) << c.name;
    window().renderer().drawLastFrameWhole();
    EXPECT_EQ(window().renderer().readFrame().rgba, f.rgba) << c.name;
  }
}

// ---- Frames drawn in part ---------------------------------------------------

// The game as a player runs it: the program launched on a save at `stage`
// (every stage below it passed, their tutorials seen), on a fixed clock and seed.
class PartFrameTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    clock::setLocal(2026, 3, 10, 12, 0, 0);
    rng::setFixedSeed(7);
    rng::srand48(7);
    KLAppDelegate::setUpEngine();
  }
  void TearDown() override {
    PlatformTest::TearDown();
    SettingsStore::closeShared();
  }

  void launch(int stage) {
    std::string error;
    ASSERT_TRUE(SettingsStore::openShared((save / "settings.db").string(), &error)) << error;
    KLAppDelegate().applicationDidFinishLaunching();
    KLMapScene::isPlayMusic = KLMapScene::isPlaySound = false;
    for (int passed = 1; passed < stage; ++passed) KLBaseDataCenter::SavePassLevelData({passed, true, 3});
    for (int level : {1, 2, 3, 4, 5, 8, 18})
      if (level < stage) KLBaseDataCenter::setLevelIsTeach(level);
    for (auto kind : {GameTeachTieChui, GameTeachZhaDan, GameTeachMoFaBang}) KLBaseDataCenter::SetIsGameTeach(kind);
    KLBaseDataCenter::setXinShouTaskGameTeach();
  }

  // Frames of the running scene, each (input first) drawn as the game draws
  // it and then again whole: the two must agree pixel for pixel. Counts the
  // frames drawn in part, and those not drawn at all.
  void expectAsIfDrawnWhole(const char* what, int frames, const std::function<void(int)>& input = {}) {
    for (int i = 0; i < frames; ++i) {
      if (input) input(i);
      window().stepFrame(1.0f / 60);
      render::GlRenderer& renderer = window().renderer();
      if (!renderer.drewFrame()) {
        ++skipped;
        continue;
      }
      const auto& d = renderer.damaged();
      if (d.size() != 1 || !(d[0] == render::PixelBox{0, 0, 480, 853})) ++inPart;
      const render::Image part = renderer.readFrame();
      renderer.drawLastFrameWhole();
      const render::Image whole = renderer.readFrame();
      ASSERT_EQ(part.rgba.size(), whole.rgba.size());
      int differ = 0;
      render::PixelBox where{480, 853, 0, 0};
      for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
          const size_t p = (size_t(y) * part.width + x) * 4;
          if (std::equal(&part.rgba[p], &part.rgba[p] + 4, &whole.rgba[p])) continue;
          ++differ;
          where = where.unitedWith({x, y, x + 1, y + 1});
        }
      ASSERT_EQ(differ, 0) << what << ", frame " << i << ": pixels differ in rows " << where.y0 << " to " << where.y1
                           << " (from the top), columns " << where.x0 << " to " << where.x1;
    }
  }

  void drag(Vec2 from, Vec2 to, std::function<void()> between) {
    EventDispatcher& input = *Director::getInstance()->getEventDispatcher();
    input.injectTouchBegan(0, from);
    between();
    input.injectTouchMoved(0, to);
    between();
    input.injectTouchEnded(0, to);
  }

  TempDir save;
  int inPart = 0, skipped = 0;
};

TEST_F(PartFrameTest, TheMapScrolledAndLeftAloneLooksAsIfDrawnWhole) {
  launch(60);
  Director::getInstance()->replaceScene(KLMapScene::createScene());
  expectAsIfDrawnWhole("the map settling", 120);
  // A finger flings it up, then down, then lets it come to rest.
  EventDispatcher& input = *Director::getInstance()->getEventDispatcher();
  expectAsIfDrawnWhole("the map scrolled", 240, [&](int i) {
    const int phase = i % 60;
    const float y = phase < 12 ? 250 + phase * 35.f : 670;
    const Vec2 at(240, i / 60 % 2 ? 920 - y : y);
    if (phase == 0) input.injectTouchBegan(0, at);
    if (phase > 0 && phase < 12) input.injectTouchMoved(0, at);
    if (phase == 12) input.injectTouchEnded(0, at);
  });
  expectAsIfDrawnWhole("the map at rest", 120);
  EXPECT_GT(inPart, 0) << "no frame was drawn in part";
}

TEST_F(PartFrameTest, AStagePlayedThroughItsCascadesLooksAsIfDrawnWhole) {
  launch(21);
  KLBaseDataCenter::StageNum = 21;
  Director::getInstance()->replaceScene(KLGameScene::createScene());
  expectAsIfDrawnWhole("the stage's intro", 6 * 60);
  // Drags from random cells to random sides: the swaps that match cascade.
  for (int move = 0; move < 12; ++move) {
    KLGameLayer* board = KLGameScenePanelManger::m_GameLayer;
    ASSERT_NE(board, nullptr);
    if (board->getGameOver()) break;
    const int row = int(rng::lrand48() % board->getBoardHeight()), col = int(rng::lrand48() % board->getBoardWidth());
    const Vec2 from = board->convertToWorldSpace(board->positionOfItem(row, col));
    const Vec2 sides[] = {{40, 0}, {-40, 0}, {0, 40}, {0, -40}};
    drag(from, from + sides[rng::lrand48() % 4], [&] { expectAsIfDrawnWhole("a drag", 1); });
    expectAsIfDrawnWhole("a move played out", 100);
  }
  EXPECT_GT(inPart, 0) << "no frame was drawn in part";
  EXPECT_GT(skipped, 0) << "no frame was left as it was";
}

TEST_F(PartFrameTest, PanelsOpenedAndClosedOverTheMapLookAsIfDrawnWhole) {
  launch(60);
  Director::getInstance()->replaceScene(KLMapScene::createScene());
  expectAsIfDrawnWhole("the map settling", 120);
  // The menu, its settings over it, the back key; the shop, the back key.
  std::string error;
  auto steps = parseScript(
      "tap Btn_Menu; wait 0.5; tap Btn_Set; wait 1.5; back; wait 1; back; wait 1; tap Btn_Shop; wait 1.5; back; wait 1",
      "panels", error);
  ASSERT_TRUE(steps) << error;
  ScriptPlayer script(std::move(*steps), 1.0 / 60);
  while (!script.done() && !HasFatalFailure())
    expectAsIfDrawnWhole("the panels", 1, [&](int) { script.beforeFrame(*Director::getInstance()); });
  ASSERT_FALSE(script.failed()) << script.error();
  EXPECT_GT(inPart, 0) << "no frame was drawn in part";
}


// ---- The tutorials' mask -----------------------------------------------------

// The mask's black at 150 of 255 over what lies below.
constexpr float kDimmed = 1 - 150 / 255.0f;

void frames(int n) {
  for (int i = 0; i < n; ++i) PlatformTest::window().stepFrame(1.0f / 60);
}

// The frame as drawn, and the same frame with the tutorial's mask left out.
std::pair<render::Image, render::Image> withAndWithoutMask() {
  ClippingNode* mask = nullptr;
  for (Node* child : KLGameTeach::Instance->getChildren())
    if (auto* clip = dynamic_cast<ClippingNode*>(child)) mask = clip;
  if (!mask) return {};
  Window& window = PlatformTest::window();
  window.stepFrame(0);
  render::Image with = window.renderer().readFrame();
  mask->setVisible(false);
  window.stepFrame(0);
  render::Image without = window.renderer().readFrame();
  mask->setVisible(true);
  return {std::move(with), std::move(without)};
}

// The swap a tutorial step shows, made by a finger, and three seconds for it to play out.
void swapShown(TeachCell from, TeachCell to) {
  KLGameLayer* board = KLGameScenePanelManger::m_GameLayer;
  EventDispatcher& input = *Director::getInstance()->getEventDispatcher();
  const Vec2 a = board->convertToWorldSpace(board->positionOfItem(from.row, from.col));
  const Vec2 b = board->convertToWorldSpace(board->positionOfItem(to.row, to.col));
  input.injectTouchBegan(0, a);
  frames(1);
  input.injectTouchMoved(0, b);
  frames(1);
  input.injectTouchEnded(0, b);
  frames(3 * 60);
}

// Whether a pixel (from the bottom) lies in one of the boxes, grown by a margin for the
// pictures' soft edges.
bool within(const std::vector<Rect>& boxes, int x, int y) {
  constexpr float kMargin = 8;
  for (const Rect& r : boxes)
    if (x >= r.getMinX() - kMargin && x <= r.getMaxX() + kMargin && y >= r.getMinY() - kMargin &&
        y <= r.getMaxY() + kMargin)
      return true;
  return false;
}

// On every step of the stage tutorials the screen is dimmed everywhere but through the step's
// holes, where it shows as it would with no mask; the mask's hole pictures never show.
TEST_F(PartFrameTest, EveryTutorialStepDimsAllButItsHoles) {
  for (int stage : {1, 2, 3, 4, 5, 8, 18}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    SettingsStore::closeShared();
    Director::getInstance()->reset();
    window().attach();
    launch(stage);
    KLBaseDataCenter::StageNum = stage;
    Director::getInstance()->replaceScene(KLGameScene::createScene());
    frames(4 * 60);
    ASSERT_TRUE(KLGameTeach::Instance && KLGameTeach::Instance->isActive()) << "no tutorial";
    for (int number = 1; KLGameTeach::Instance && KLGameTeach::Instance->isActive(); ++number) {
      SCOPED_TRACE("step " + std::to_string(number));
      ASSERT_EQ(KLGameTeach::Instance->getStep(), number);
      const TeachStep* step = teachStep(GameTeachLevel, stage, number);
      ASSERT_NE(step, nullptr);
      const auto [with, without] = withAndWithoutMask();
      ASSERT_FALSE(with.rgba.empty()) << "no mask";

      // What stands over the mask (the text box, the hand) and what the holes uncover.
      std::vector<Rect> over{KLGameTeach::Instance->getTextBoxRect()}, holes;
      if (Node* hand = KLGameTeach::Instance->getChildByName("handAni")) over.push_back(hand->getBoundingBox());
      for (Node* child : KLGameTeach::Instance->getChildren())
        if (auto* clip = dynamic_cast<ClippingNode*>(child))
          for (Node* picture : clip->getStencil()->getChildren()) holes.push_back(picture->getBoundingBox());

      int dimmed = 0, shownAsIs = 0;
      for (int y = 0; y < with.height; y += 3)
        for (int x = 0; x < with.width; x += 3) {
          if (within(over, x, y)) continue;
          const Color4B a = at(with, x, y), b = at(without, x, y);
          if (within(holes, x, y)) {
            // The centre of a hole shows what lies below, as if there were no mask.
            for (const Rect& h : holes)
              if (std::abs(x - h.getMidX()) < 4 && std::abs(y - h.getMidY()) < 4) {
                EXPECT_TRUE(near(a, b)) << "hole centre (" << x << ", " << y << ")";
                ++shownAsIs;
              }
            continue;
          }
          const Color4B expected{uint8_t(b.r * kDimmed + 0.5f), uint8_t(b.g * kDimmed + 0.5f),
                                 uint8_t(b.b * kDimmed + 0.5f), 255};
          ASSERT_TRUE(near(a, expected)) << "not dimmed at (" << x << ", " << y << ") from the bottom";
          ++dimmed;
        }
      EXPECT_GT(dimmed, 1000);
      if (!holes.empty()) {
        EXPECT_GT(shownAsIs, 0) << "no hole centre was checked";
      }

      if (step->waits == TeachEvent::NextButton)
        KLGameTeach::GotoNextGameTeachBtn(TeachEvent::NextButton);
      else if (step->waits == TeachEvent::GuidedSwap)
        swapShown(step->hand.from, step->hand.to);
      else
        break;
      frames(30);
    }
  }
}

}  // namespace
}  // namespace eng::platform::test
