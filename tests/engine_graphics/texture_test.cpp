// Textures from files: the size at once, the pixels only when asked; one
// texture per picture; missing or broken pictures log and show magenta.
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

// Checks how file pictures become textures and how long the cache keeps them. Most tests write
// small pictures through the fixture, ask the shared TextureCache for them by name, then compare
// sizes, pixels, logs and cache counters. Asking for a texture gives its size, while the first
// read of its pixels decodes it, so the order of the checks matters. The last two tests create
// textures directly, to follow their versions and their destruction.
class Textures : public GraphicsTest {};

const std::vector<uint8_t> kMagenta = {255, 0, 255, 255};

// Reading the pixels makes a file texture decode, so checks of the undecoded state must come
// before this call. The picture needs at least one pixel of four bytes.
std::vector<uint8_t> firstPixel(Texture2D* t) {
  const std::vector<uint8_t>& p = t->getPixels();
  return {p.begin(), p.begin() + 4};
}

TEST_F(Textures, FilePicturesKnowTheirSizeAndDecodeOnFirstUse) {
  writeSolidPng("CrushRes/cell.png", 6, 4, 255, 255, 255, 128);
  files::setSearchPaths({"CrushRes"});
  Texture2D* texture = TextureCache::getInstance()->addImage("cell.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getContentSize(), Size(6, 4));
  EXPECT_FALSE(texture->isDecoded());
  // White at alpha 128 is stored premultiplied: 255 × 128 / 255 = 128 in each colour channel.
  EXPECT_EQ(firstPixel(texture), (std::vector<uint8_t>{128, 128, 128, 128}));
  EXPECT_TRUE(texture->hasPremultipliedAlpha());
  EXPECT_EQ(texture->getPath(), assetPath("CrushRes/cell.png"));
}

TEST_F(Textures, OnePicturePathOneTexture) {
  writeSolidPng("CrushRes/a.png", 2, 2);
  files::setSearchPaths({"CrushRes"});
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* byName = cache->addImage("a.png");
  // A bare name found through the search path, a relative path and a full path all lead to the
  // same file, so the count below stays at 1.
  EXPECT_EQ(cache->addImage("CrushRes/a.png"), byName);
  EXPECT_EQ(cache->addImage(assetPath("CrushRes/a.png")), byName);
  EXPECT_EQ(cache->getTextureForKey("a.png"), byName);
  EXPECT_EQ(cache->getTextureCount(), 1u);
  EXPECT_NE(cache->addImage("CrushRes/../CrushRes/a.png"), nullptr);  // refused by the file service, still harmless
}

// 16 × 16 pictures take 1 KB each; the budget holds two.
TEST_F(Textures, PastTheBudgetTheLeastRecentPicturesNoSpriteHoldsAreDropped) {
  for (const char* name : {"CrushRes/a.png", "CrushRes/b.png", "CrushRes/c.png"}) writeSolidPng(name, 16, 16);
  files::setSearchPaths({"CrushRes"});
  TextureCache* cache = TextureCache::getInstance();
  cache->setBudget(2048);
  RefPtr<Sprite> shown = Sprite::create("a.png");
  cache->addImage("b.png");
  // Empties the pool first, so that references waiting there do not keep b.png in use.
  AutoreleasePool::instance().drain();
  const unsigned long generation = cache->getGeneration();
  // A third picture would make 3072 bytes against 2048. a.png is older than b.png, but the sprite
  // holds it, so b.png goes.
  Texture2D* c = cache->addImage("c.png");
  EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr) << "the least recent picture nobody shows";
  EXPECT_EQ(cache->getTextureForKey("a.png"), shown->getTexture()) << "a shown picture stays";
  EXPECT_EQ(cache->getTextureForKey("c.png"), c);
  EXPECT_EQ(cache->getBytes(), 2048u);
  EXPECT_NE(cache->getGeneration(), generation) << "who keeps texture pointers must look again";

  AutoreleasePool::instance().drain();
  cache->addImage("a.png");  // asked for again: now the most recent
  // With the sprite gone, only recency decides: room for 1024 bytes keeps a.png and drops c.png.
  shown = nullptr;
  cache->setBudget(1024);
  EXPECT_EQ(cache->getTextureForKey("c.png"), nullptr);
  EXPECT_NE(cache->getTextureForKey("a.png"), nullptr);
  cache->removeAllTextures();
  EXPECT_EQ(cache->getBytes(), 0u);
  // The cache is shared, so a small budget left behind would reach later tests.
  cache->setBudget(TextureCache::kDefaultBudget);
}

TEST_F(Textures, JpegPicturesLoadLikePngOnes) {
  writeJpeg("P_main_BG01.jpg", 24, 40, 10, 200, 30);
  Texture2D* texture = TextureCache::getInstance()->addImage("P_main_BG01.jpg");
  EXPECT_EQ(texture->getContentSize(), Size(24, 40));
  // JPEG is lossy, so the green channel may be a few steps off.
  EXPECT_NEAR(firstPixel(texture)[1], 200, 4);
  EXPECT_FALSE(TextureCache::getInstance()->isFallback(texture));
}

TEST_F(Textures, PicturesThatCannotBeShownLogOnceAndShowMagenta) {
  writeAsset("notes.png", "just text");
  const std::string png = pngBytes(5, 3, std::vector<uint8_t>(5 * 3 * 4, 200));
  // 33 bytes are the 8-byte PNG signature plus the 25-byte IHDR chunk, which holds the width and
  // height.
  writeAsset("torn.png", png.substr(0, 33) + std::string(40, '\x11'));  // an intact header, a damaged body

  TextureCache* cache = TextureCache::getInstance();
  for (const char* name : {"nowhere.png", "notes.png"}) {
    logs.clear();
    Texture2D* texture = cache->addImage(name);
    ASSERT_NE(texture, nullptr) << name;
    EXPECT_TRUE(cache->isFallback(texture)) << name;
    // Read before the logs are counted, so a second message from decoding would show.
    EXPECT_EQ(firstPixel(texture), kMagenta) << name;
    EXPECT_EQ(logs.size(), 1u) << name;
    EXPECT_EQ(logsMentioning(name), 1) << name;
  }

  logs.clear();
  Texture2D* torn = cache->addImage("torn.png");
  EXPECT_EQ(torn->getContentSize(), Size(5, 3));  // the header was fine
  EXPECT_TRUE(logs.empty());
  EXPECT_EQ(firstPixel(torn), kMagenta);
  EXPECT_EQ(torn->getPixels().size(), 5u * 3 * 4);
  EXPECT_EQ(logsMentioning("torn.png"), 1);
}

TEST_F(Textures, NewPixelsRaiseTheVersion) {
  RefPtr<Texture2D> text = Texture2D::createWithPixels(1, 1, {9, 9, 9, 255});
  const unsigned first = text->getVersion();
  text->setPixels(2, 1, {1, 2, 3, 255, 4, 5, 6, 255});
  EXPECT_GT(text->getVersion(), first);
  EXPECT_EQ(text->getContentSize(), Size(2, 1));
  // A wrong byte count is refused, leaving the pixels as they were.
  const unsigned second = text->getVersion();
  // 3 × 3 pixels need 36 bytes and only 3 are given.
  text->setPixels(3, 3, {1, 2, 3});
  EXPECT_EQ(text->getVersion(), second);
  EXPECT_EQ(text->getPixels().size(), 8u);
  EXPECT_EQ(logsMentioning("3x3"), 1);
}

TEST_F(Textures, TheGpuSideHearsOfEveryTextureThatGoes) {
  std::vector<uint64_t> gone;
  Texture2D::setDestroyHook([&](const Texture2D& t) { gone.push_back(t.getId()); });
  uint64_t a = 0, b = 0;
  {
    RefPtr<Texture2D> first = Texture2D::createRenderTarget(4, 4);
    RefPtr<Texture2D> second = Texture2D::createWithPixels(1, 1, {0, 0, 0, 0});
    a = first->getId();
    b = second->getId();
    EXPECT_NE(a, b);
    EXPECT_TRUE(first->isRenderTarget());
    frames(1);
  }
  // The hook refers to the local list, so it must be cleared before the test returns.
  Texture2D::setDestroyHook({});
  // Locals are destroyed in reverse order, so the second texture goes first.
  EXPECT_EQ(gone, (std::vector<uint64_t>{b, a}));
}

}  // namespace
}  // namespace eng::test
