#pragma once
// Every test starts from a clean director and must leave no object behind.
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace eng::test {

inline constexpr float kFrame = 1.0f / 60;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director()->reset();
    liveAtStart_ = Ref::getLiveCount();
  }
  void TearDown() override {
    director()->reset();
    EXPECT_EQ(Ref::getLiveCount(), liveAtStart_) << "objects leaked by the test";
  }

  static Director* director() { return Director::getInstance(); }

  // A running scene: the director switches to it on the first frame.
  Scene* startScene() {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    director()->stepFrame(0);
    return scene;
  }

  static void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) director()->stepFrame(dt);
  }

 private:
  std::size_t liveAtStart_ = 0;
};

}  // namespace eng::test

namespace eng::test {

// A node that reports its end and its enter / exit calls. The flag must
// outlive the node: end the node inside the test.
class Probe : public Node {
 public:
  static Probe* create(bool* destroyed = nullptr) {
    auto* p = new Probe();
    p->destroyed_ = destroyed;
    p->autorelease();
    return p;
  }
  ~Probe() override {
    if (destroyed_) *destroyed_ = true;
  }
  void onEnter() override {
    Node::onEnter();
    ++enters;
  }
  void onExit() override {
    Node::onExit();
    ++exits;
  }
  int enters = 0;
  int exits = 0;

 private:
  bool* destroyed_ = nullptr;
};

}  // namespace eng::test
