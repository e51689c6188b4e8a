// Atlases into the frame cache: rectangles, trimming and rotation as the
// file says, the page found next to the atlas, missing names logged.
#include <filesystem>

#include "atlas_fixture.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

// Loads a small atlas through the shared frame cache and checks the frames it gives, the log lines
// on failure, and what is left after removal. Each test begins with the atlas and its 64 × 32 page
// on disk but not loaded, so a test can alter the files first. Loading reads the plist, finds the
// page and registers the frames by name, and the cache also remembers which files it has loaded.
class SpriteFrames : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    writeAsset("plist/Rerid.plist", kAtlasPlist);
    writeSolidPng("plist/Rerid.png", 64, 32);
    files::setSearchPaths({"CrushRes", "plist"});
  }
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrames, AnAtlasGivesEveryFrameAsWritten) {
  ASSERT_TRUE(cache->addSpriteFramesWithFile("Rerid.plist"));
  EXPECT_TRUE(cache->isLoaded("Rerid.plist"));
  const struct {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
  } cases[] = {
      {"plain.png", Rect(0, 0, 16, 16), false, Vec2(0, 0), Size(16, 16)},
      {"trim.png", Rect(16, 0, 10, 12), false, Vec2(1, -2), Size(20, 20)},
      {"turned.png", Rect(32, 0, 8, 24), true, Vec2(0, 0), Size(8, 24)},
  };
  // Asking the texture cache for the page must give the very texture the frames hold, so they all
  // share one.
  Texture2D* page = TextureCache::getInstance()->addImage("plist/Rerid.png");
  for (const auto& c : cases) {
    SpriteFrame* frame = cache->getSpriteFrameByName(c.name);
    ASSERT_NE(frame, nullptr) << c.name;
    EXPECT_EQ(frame->getRect(), c.rect) << c.name;
    // A rotated frame's rectangle keeps the upright size, 8 × 24 for turned.png, although it lies
    // sideways on the page.
    EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
    EXPECT_EQ(frame->getOffset(), c.offset) << c.name;
    EXPECT_EQ(frame->getOriginalSize(), c.original) << c.name;
    EXPECT_EQ(frame->getTexture(), page) << c.name;
  }
  EXPECT_TRUE(logs.empty());
}

TEST_F(SpriteFrames, MissingNamesAndFilesLogOneLineNamingThem) {
  ASSERT_TRUE(cache->addSpriteFramesWithFile("Rerid.plist"));
  // Another atlas name is loaded, so the miss concerns this one frame and not an empty cache.
  EXPECT_EQ(cache->getSpriteFrameByName("C_Monster_nope.png"), nullptr);
  EXPECT_EQ(logsMentioning("C_Monster_nope.png"), 1);

  logs.clear();
  EXPECT_FALSE(cache->addSpriteFramesWithFile("MainImage/ui.plist"));
  EXPECT_FALSE(cache->isLoaded("MainImage/ui.plist"));
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(logsMentioning("MainImage/ui.plist"), 1);

  logs.clear();
  // Valid XML of the wrong shape: frames is a number instead of a dictionary.
  writeAsset("plist/broken.plist", "<plist><dict><key>frames</key><integer>3</integer></dict></plist>");
  EXPECT_FALSE(cache->addSpriteFramesWithFile("broken.plist"));
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(logsMentioning("broken.plist"), 1);
}

TEST_F(SpriteFrames, AnAtlasWhosePageIsMissingStillGivesHarmlessFrames) {
  writeAsset("plist/lonely.plist", kAtlasPlist);  // names Rerid.png: remove it
  // The page has to go before the atlas is loaded, because loading is what looks for it.
  std::filesystem::remove(assetPath("plist/Rerid.png"));
  // A missing page does not fail the load: the frames are registered on the fallback texture, with
  // one log line.
  ASSERT_TRUE(cache->addSpriteFramesWithFile("lonely.plist"));
  EXPECT_EQ(logsMentioning("Rerid.png"), 1);
  SpriteFrame* frame = cache->getSpriteFrameByName("plain.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(TextureCache::getInstance()->isFallback(frame->getTexture()));
}

TEST_F(SpriteFrames, RemovingFramesForgetsTheAtlasUntilItIsLoadedAgain) {
  ASSERT_TRUE(cache->addSpriteFramesWithFile("Rerid.plist"));
  cache->removeSpriteFramesFromFile("Rerid.plist");
  // The loaded mark must go together with the frames, or the next load could be taken as already
  // done.
  EXPECT_FALSE(cache->isLoaded("Rerid.plist"));
  EXPECT_EQ(cache->findSpriteFrame("plain.png"), nullptr);
  ASSERT_TRUE(cache->addSpriteFramesWithFile("Rerid.plist"));
  EXPECT_NE(cache->findSpriteFrame("plain.png"), nullptr);
  // Clears the whole cache, loaded marks included, without naming a file.
  cache->removeSpriteFrames();
  EXPECT_EQ(cache->findSpriteFrame("trim.png"), nullptr);
  EXPECT_FALSE(cache->isLoaded("Rerid.plist"));
}

TEST_F(SpriteFrames, ALaterAtlasOwnsANameBothHave) {
  writeAsset("plist/second.plist", kAtlasPlist);
  ASSERT_TRUE(cache->addSpriteFramesWithFile("Rerid.plist"));
  ASSERT_TRUE(cache->addSpriteFramesWithFile("second.plist"));
  // Taken after both loads, so this is the frame from second.plist.
  SpriteFrame* later = cache->findSpriteFrame("plain.png");
  // The first atlas lists the same names, so removing purely by name would also delete the frames
  // of the second.
  cache->removeSpriteFramesFromFile("Rerid.plist");
  EXPECT_EQ(cache->findSpriteFrame("plain.png"), later);
}

}  // namespace
}  // namespace eng::test
