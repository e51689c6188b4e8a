#pragma once
// The fixture every suite starts from: the process in its first state before
// and after each test (eng::runtime::reset), no object left behind, log lines
// captured, the director stepped headless, and input given as a player gives
// it: touches at design points, taps on widgets named by their path
// ("1/Btn_OpenGuanKa", see engine/core/node_path.h) and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/node_path.h"
#include "engine/core/scene.h"

namespace gbtest {

inline constexpr float kFrame = 1.0f / 60;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static eng::Director* director() { return eng::Director::getInstance(); }
  // A running scene holding `node` (when given), after one frame of no time.
  static eng::Scene* startScene(eng::Node* node = nullptr);
  static void frames(int n, float dt = kFrame);
  // Whole frames of 1/60 s for that long.
  static void advance(float seconds);

  // One finger, in design points; the event is delivered at once.
  static void touchBegan(const eng::Vec2& at, int finger = 0);
  static void touchMoved(const eng::Vec2& at, int finger = 0);
  static void touchEnded(const eng::Vec2& at, int finger = 0);
  // Pressed, a frame, released, a frame: a player's tap.
  static void tapAt(const eng::Vec2& at);
  // The back key pressed and released, then a frame.
  static void back();

  // The widget shown at that path in the running scene, or null.
  static eng::Node* find(const std::string& path);
  template <class T>
  static T* find(const std::string& path) {
    return dynamic_cast<T*>(find(path));
  }
  // A tap on the centre of the widget shown at that path where a finger can
  // reach it, as a script taps it; fails when there is none.
  ::testing::AssertionResult tap(const std::string& path);
  // Frames until the widget at that path shows, at most `seconds`.
  ::testing::AssertionResult waitFor(const std::string& path, float seconds = 5);

  // A folder of the test's own as the asset root, and files written into it.
  void useOwnAssets();
  void writeAsset(const std::string& name, const std::string& bytes);
  std::string assetPath(const std::string& name) const;

  // Ends the running scene and drops the frame and picture caches, which keep
  // what a scene loaded: then only what the test itself holds is alive.
  static void endScene();
  std::size_t liveAtStart() const { return liveAtStart_; }

  // Captured log lines ("tag: message"), and how many mention `text`.
  int logsMentioning(const std::string& text) const;
  std::vector<std::string> logs;

 private:
  std::size_t liveAtStart_ = 0;
  std::string ownAssets_;
};

}  // namespace gbtest
