#pragma once
// Every UI test starts from a clean director and a fresh asset folder of its
// own, written by the test; log lines are captured; no object may outlive
// the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/text_image.h"

namespace eng::ui::test {

inline constexpr float kFrame = 1.0f / 60;

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-ui-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root_ = pattern;
    files::setAssetRoot(root_.string());
    files::setSearchPaths({});
    clearCaches();
    setLogSink([this](LogLevel, std::string_view tag, std::string_view message) {
      logs.emplace_back(std::string(tag) + ": " + std::string(message));
    });
    director()->reset();
    director()->setDesignResolutionSize(480, 853, ResolutionPolicy::ExactFit);
    liveAtStart_ = Ref::getLiveCount();
  }
  void TearDown() override {
    director()->reset();
    clearCaches();
    EXPECT_EQ(Ref::getLiveCount(), liveAtStart_) << "objects leaked by the test";
    setLogSink({});
    files::setAssetRoot("");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  static Director* director() { return Director::getInstance(); }

  // Parsed files, fonts, pictures and frames of the previous asset folder.
  static void clearCaches() {
    LayoutLoader::getInstance()->clearCache();
    clearTextImageCache();
    TextBMFont::clearFontCache();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
  }

  // A running scene holding `node` (when given), after one frame.
  Scene* startScene(Node* node = nullptr) {
    Scene* scene = Scene::create();
    if (node) scene->addChild(node);
    director()->runWithScene(scene);
    director()->stepFrame(0);
    return scene;
  }

  static void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) director()->stepFrame(dt);
  }

  // A file under the asset folder.
  void writeAsset(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string assetPath(const std::string& name) const { return (root_ / name).string(); }

  // Touches at design coordinates.
  static void touchDown(const Vec2& at, int id = 0) { director()->getEventDispatcher()->injectTouchBegan(id, at); }
  static void touchMove(const Vec2& at, int id = 0) { director()->getEventDispatcher()->injectTouchMoved(id, at); }
  static void touchUp(const Vec2& at, int id = 0) { director()->getEventDispatcher()->injectTouchEnded(id, at); }
  static void tap(const Vec2& at) {
    touchDown(at);
    touchUp(at);
  }

  std::vector<std::string> logs;

 private:
  std::filesystem::path root_;
  std::size_t liveAtStart_ = 0;
};

}  // namespace eng::ui::test
