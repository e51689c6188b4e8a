#pragma once
// The engine's own suites start from the shared fixture (tests/support).
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "tests/support/engine_test.h"

namespace eng::test {

using gbtest::EngineTest;
using gbtest::kFrame;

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
