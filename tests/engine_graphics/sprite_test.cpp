// Sprites: one quad per sprite placed by the frame, colours premultiplied,
// frames changed at run time, and nothing broken by a missing frame.
#include "atlas_fixture.h"
#include "engine/core/actions.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

// The fixture loads a three-frame atlas before a test starts, so sprites can be made by frame
// name. A test then puts its sprite in a scene, draws one frame into the recorder and checks the
// quad's corners, texture coordinates and colours.
class Sprites : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // The list and its picture must both be on disk before the frame cache loads them. The search
    // path has to be set by then too, since the cache gets the bare name without the plist folder.
    writeAsset("plist/Rerid.plist", kAtlasPlist);
    // This size divides the pixel positions in the expected texture coordinates: 16 pixels across
    // is 16 / 64 = 0.25, 16 down is 16 / 32 = 0.5.
    writeSolidPng("plist/Rerid.png", 64, 32);
    files::setSearchPaths({"plist"});
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Rerid.plist");
  }
  // The one quad the scene drew.
  QuadCommand onlyQuad() {
    drawFrame();
    const std::vector<QuadCommand> quads = renderer.quads();
    // A fatal ASSERT needs a function returning void, so a wrong count is recorded here and the
    // next line avoids indexing an empty list.
    EXPECT_EQ(quads.size(), 1u);
    return quads.empty() ? QuadCommand{} : quads[0];
  }
};

// Corners come in the order bottom-left, bottom-right, top-left, top-right, with y growing
// upwards. Texture coordinates use the same order, but their v grows downwards from the picture's
// top row.
void expectCorners(const QuadCommand& q, Vec2 bottomLeft, Vec2 topRight) {
  EXPECT_EQ(q.vertices[0].position, bottomLeft);
  EXPECT_EQ(q.vertices[1].position, Vec2(topRight.x, bottomLeft.y));
  EXPECT_EQ(q.vertices[2].position, Vec2(bottomLeft.x, topRight.y));
  EXPECT_EQ(q.vertices[3].position, topRight);
}

TEST_F(Sprites, APlainFrameIsCentredOnThePosition) {
  Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
  sprite->setPosition(100, 50);
  startScene(sprite);
  EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
  const QuadCommand q = onlyQuad();
  // Half of 16 on either side of (100, 50) gives 92 to 108 and 42 to 58.
  expectCorners(q, Vec2(92, 42), Vec2(108, 58));
  EXPECT_EQ(q.texture, TextureCache::getInstance()->addImage("Rerid.png"));
  EXPECT_EQ(q.blend, BlendFunc::ALPHA_PREMULTIPLIED);
  EXPECT_EQ(q.vertices[0].uv, Vec2(0, 0.5f));  // bottom-left: left edge, row 16 of 32
  EXPECT_EQ(q.vertices[3].uv, Vec2(0.25f, 0));
}

TEST_F(Sprites, ATrimmedFrameKeepsItsUntrimmedBoxAndSitsAtItsOffset) {
  Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
  // With the anchor at zero the untrimmed box starts at the origin, so the corners below read
  // directly as margins inside the 20 × 20 box.
  sprite->setAnchorPoint(Vec2::ZERO);
  startScene(sprite);
  EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
  // Centre of the 10 × 12 picture at (10 + 1, 10 - 2).
  expectCorners(onlyQuad(), Vec2(6, 2), Vec2(16, 14));
}

TEST_F(Sprites, ATurnedFrameReadsItsPlaceSideways) {
  Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
  sprite->setAnchorPoint(Vec2::ZERO);
  startScene(sprite);
  const QuadCommand q = onlyQuad();
  expectCorners(q, Vec2(0, 0), Vec2(8, 24));
  // Stored 24 wide and 8 high from (32, 0): the picture's bottom edge runs down its left side.
  EXPECT_EQ(q.vertices[0].uv, Vec2(0.5f, 0));
  // Going right along the picture's bottom edge moves down the atlas, from v 0 to 8 / 32; going up
  // the picture moves right, from u 32 / 64 to 56 / 64.
  EXPECT_EQ(q.vertices[1].uv, Vec2(0.5f, 0.25f));
  EXPECT_EQ(q.vertices[2].uv, Vec2(0.875f, 0));
  EXPECT_EQ(q.vertices[3].uv, Vec2(0.875f, 0.25f));
}

TEST_F(Sprites, FramesChangeAtRunTime) {
  Sprite* piece = Sprite::createWithSpriteFrameName("plain.png");
  startScene(piece);
  piece->setSpriteFrame("trim.png");
  // The size follows the new frame's untrimmed box, not the 10 × 12 pixels stored for it.
  EXPECT_EQ(piece->getContentSize(), Size(20, 20));
  EXPECT_TRUE(piece->isFrameDisplayed(SpriteFrameCache::getInstance()->findSpriteFrame("trim.png")));
  const QuadCommand q = onlyQuad();
  // The stored pixels span x 16 to 26 and y 0 to 12, so top-left reads (16, 0) and bottom-right
  // (26, 12).
  EXPECT_EQ(q.vertices[2].uv, Vec2(16 / 64.f, 0));
  EXPECT_EQ(q.vertices[1].uv, Vec2(26 / 64.f, 12 / 32.f));
}

TEST_F(Sprites, AnUnknownFrameShowsTheFallbackPictureAndStillWorksAsANode) {
  Sprite* ghost = Sprite::createWithSpriteFrameName("missing_frame.png");
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(logsMentioning("missing_frame.png"), 1);
  EXPECT_EQ(ghost->getTexture(), TextureCache::getInstance()->getFallbackTexture());
  EXPECT_GT(ghost->getContentSize().width, 0) << "a gap the player cannot see";
  Sprite* child = Sprite::createWithSpriteFrameName("plain.png");
  ghost->addChild(child);
  ghost->setPosition(10, 10);
  startScene(ghost);
  ghost->runAction(MoveTo::create(0.1f, Vec2(30, 10)));
  // Ten frames outlast the 0.1 second move, so the position can be compared exactly.
  frames(10);
  EXPECT_EQ(ghost->getPosition(), Vec2(30, 10));
  drawFrame();
  // The parent draws before its child, which makes the plain sprite quad 1.
  ASSERT_EQ(renderer.quads().size(), 2u);
  EXPECT_EQ(renderer.quads()[1].texture, child->getTexture());

  // A later change to an unknown name keeps what the sprite shows.
  child->setSpriteFrame("also_missing.png");
  EXPECT_EQ(logsMentioning("also_missing.png"), 1);
  EXPECT_EQ(child->getContentSize(), Size(16, 16));
}

TEST_F(Sprites, AMissingPictureFileShowsTheFallback) {
  Sprite* sprite = Sprite::create("F_normal_beijing5.png");
  EXPECT_EQ(logsMentioning("F_normal_beijing5.png"), 1);
  EXPECT_TRUE(TextureCache::getInstance()->isFallback(sprite->getTexture()));
  // The sprite takes its size from the fallback texture, so it still covers an area on screen.
  EXPECT_EQ(sprite->getContentSize(), sprite->getTexture()->getContentSize());
}

TEST_F(Sprites, VertexColoursArePremultipliedByTheDisplayedOpacity) {
  const struct {
    Color3B color;
    uint8_t opacity;
    Color4B expected;
  } cases[] = {
      {Color3B::WHITE, 128, {128, 128, 128, 128}},
      {{200, 100, 50}, 128, {100, 50, 25, 128}},
      {{200, 100, 50}, 255, {200, 100, 50, 255}},
      {Color3B::WHITE, 1, {1, 1, 1, 1}},
  };
  Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
  startScene(sprite);
  // One sprite serves all the cases, so both colour and opacity are set anew each time.
  for (const auto& c : cases) {
    sprite->setColor(c.color);
    sprite->setOpacity(c.opacity);
    const QuadCommand q = onlyQuad();
    // Channels are scaled by opacity / 255 while alpha is the opacity itself: 200 at opacity 128
    // gives 200 × 128 / 255, about 100.
    for (const QuadVertex& v : q.vertices) EXPECT_EQ(v.color, c.expected) << int(c.opacity);
  }
}

TEST_F(Sprites, ACascadingParentsOpacityReachesTheVertices) {
  Node* panel = Node::create();
  panel->setCascadeOpacityEnabled(true);
  Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
  panel->addChild(sprite);
  startScene(panel);
  // The sprite's own opacity is left alone; the panel's 128 reaches it through the cascade flag,
  // even though it is set after the child was added.
  panel->setOpacity(128);
  EXPECT_EQ(onlyQuad().vertices[0].color, Color4B(128, 128, 128, 128));
}

TEST_F(Sprites, BlendFunctionAndFlipsReachTheQuad) {
  Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
  startScene(sprite);
  sprite->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
  sprite->setFlippedX(true);
  const QuadCommand q = onlyQuad();
  EXPECT_EQ(q.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_EQ(q.vertices[0].uv, Vec2(0.25f, 0.5f));  // the right edge of the picture on the left
  EXPECT_EQ(q.vertices[3].uv, Vec2(0, 0));
  // The first flip is undone so that the vertical one is seen alone: bottom-left then reads the
  // frame's top-left, (0, 0).
  sprite->setFlippedX(false);
  sprite->setFlippedY(true);
  EXPECT_EQ(onlyQuad().vertices[0].uv, Vec2(0, 0));
}

TEST_F(Sprites, TextureRectsAndSolidRectangles) {
  Sprite* part = Sprite::create("Rerid.png");
  EXPECT_EQ(part->getContentSize(), Size(64, 32));
  // The rectangle is in pixels from the picture's top-left and also sets the content size. Its
  // top-left corner becomes (32 / 64, 16 / 32).
  part->setTextureRect(Rect(32, 16, 16, 8));
  EXPECT_EQ(part->getContentSize(), Size(16, 8));
  Sprite* solid = Sprite::create();
  solid->setTextureRect(Rect(0, 0, 30, 10));
  solid->setColor({0, 0, 200});
  solid->setOpacity(51);
  Node* root = Node::create();
  root->addChild(part);
  root->addChild(solid);
  startScene(root);
  drawFrame();
  const std::vector<QuadCommand> quads = renderer.quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].vertices[2].uv, Vec2(0.5f, 0.5f));
  EXPECT_EQ(quads[1].texture, nullptr);
  // Blue is premultiplied without a texture as well: 200 × 51 / 255 = 40.
  EXPECT_EQ(quads[1].vertices[0].color, Color4B(0, 0, 40, 51));
  expectCorners(quads[1], Vec2(-15, -5), Vec2(15, 5));
}

}  // namespace
}  // namespace eng::test
