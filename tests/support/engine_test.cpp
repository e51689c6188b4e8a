/*
 * Drives a headless engine for one test by acting on its process-wide state. Input goes straight
 * into the director's event dispatcher, while time moves only when a helper steps the director, so
 * nothing runs between two calls unless a test asks for frames. Widget paths are looked up afresh
 * in the running scene on each call.
 */
#include "tests/support/engine_test.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "engine/core/event_dispatcher.h"
#include "engine/core/ref.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/runtime/runtime.h"
#include "engine/services/file_utils.h"
#include "engine/ui/touchable.h"
#include "engine/services/log.h"
#include "tests/support/temp_dir.h"

namespace gbtest {

void EngineTest::SetUp() {
  eng::runtime::reset();
  // Counted after the reset, so the baseline is what the engine itself keeps alive.
  liveAtStart_ = eng::Ref::getLiveCount();
  // The sink appends to this fixture's own list, which is not emptied here: a second SetUp within
  // one test keeps the earlier lines.
  eng::setLogSink([this](eng::LogLevel, std::string_view tag, std::string_view message) {
    logs.push_back(std::string(tag) + ": " + std::string(message));
  });
}

void EngineTest::TearDown() {
  eng::runtime::reset();
  // A non-fatal check, so the folder below is still removed when objects leaked.
  EXPECT_EQ(eng::Ref::getLiveCount(), liveAtStart_) << "objects outlived the test";
  if (!ownAssets_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(ownAssets_, ec);
  }
}

void EngineTest::endScene() {
  director()->reset();
  eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
  eng::TextureCache::getInstance()->removeAllTextures();
}

eng::Scene* EngineTest::startScene(eng::Node* node) {
  eng::Scene* scene = eng::Scene::create();
  if (node) scene->addChild(node);
  director()->runWithScene(scene);
  director()->stepFrame(0);
  return scene;
}

void EngineTest::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) director()->stepFrame(dt);
}

// Rounds to the nearest frame, as a float quotient can fall just under a whole number: 0.5 s gives
// 30 frames, 0.008 s gives none.
void EngineTest::advance(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

void EngineTest::touchBegan(const eng::Vec2& at, int finger) {
  director()->getEventDispatcher()->injectTouchBegan(finger, at);
}

void EngineTest::touchMoved(const eng::Vec2& at, int finger) {
  director()->getEventDispatcher()->injectTouchMoved(finger, at);
}

void EngineTest::touchEnded(const eng::Vec2& at, int finger) {
  director()->getEventDispatcher()->injectTouchEnded(finger, at);
}

void EngineTest::tapAt(const eng::Vec2& at) {
  touchBegan(at);
  frames(1);
  touchEnded(at);
  frames(1);
}

void EngineTest::back() {
  director()->getEventDispatcher()->injectKeyPressed(eng::KeyCode::Back);
  director()->getEventDispatcher()->injectKeyReleased(eng::KeyCode::Back);
  frames(1);
}

eng::Node* EngineTest::find(const std::string& path) {
  return eng::findShownByPath(director()->getRunningScene(), path);
}

::testing::AssertionResult EngineTest::tap(const std::string& path) {
  std::string why;
  eng::Node* widget = eng::ui::findTouchable(director()->getRunningScene(), director()->getWinSize(), path, &why);
  if (!widget) return ::testing::AssertionFailure() << why;
  // The centre is worked out once, so press and release land on the same point even if the widget
  // moves in the frame between.
  tapAt(eng::worldCentre(widget));
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EngineTest::waitFor(const std::string& path, float seconds) {
  const int limit = static_cast<int>(std::lround(seconds / kFrame));
  // Looks once more than it steps: 5 s means up to 300 frames and 301 looks, and 0 s a single look
  // with no frame.
  for (int i = 0; i <= limit; ++i) {
    if (find(path)) return ::testing::AssertionSuccess();
    if (i < limit) frames(1);
  }
  return ::testing::AssertionFailure() << "\"" << path << "\" was not shown within " << seconds << " s";
}

void EngineTest::useOwnAssets() {
  std::string pattern = (std::filesystem::temp_directory_path() / "glazeberry-assets-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place. On failure the assertion leaves only this
  // function, with ownAssets_ still empty, so TearDown deletes nothing.
  ASSERT_TRUE(mkdtemp(pattern.data()));
  ownAssets_ = pattern;
  eng::files::setAssetRoot(ownAssets_);
}

void EngineTest::writeAsset(const std::string& name, const std::string& bytes) { writeFile(assetPath(name), bytes); }

std::string EngineTest::assetPath(const std::string& name) const {
  // Needs useOwnAssets first: with an empty folder the result is relative to the working
  // directory.
  return (std::filesystem::path(ownAssets_) / name).string();
}

int EngineTest::logsMentioning(const std::string& text) const {
  int n = 0;
  // Adds one per matching line, however often the text occurs in it; the tag counts as part of the
  // line.
  for (const std::string& line : logs) n += line.find(text) != std::string::npos;
  return n;
}

}  // namespace gbtest
