#pragma once
// Every UI test starts from the shared fixture with an asset folder of its
// own, written by the test, and the design area of 480 × 853 points.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scene.h"
#include "tests/support/engine_test.h"

namespace eng::ui::test {

using gbtest::kFrame;

class UiTest : public gbtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    useOwnAssets();
    director()->setDesignResolutionSize(480, 853, ResolutionPolicy::ExactFit);
  }

  // Touches at design coordinates, delivered at once.
  static void touchDown(const Vec2& at, int id = 0) { touchBegan(at, id); }
  static void touchMove(const Vec2& at, int id = 0) { touchMoved(at, id); }
  static void touchUp(const Vec2& at, int id = 0) { touchEnded(at, id); }
  // Down and up within one frame.
  static void tap(const Vec2& at) {
    touchDown(at);
    touchUp(at);
  }
};

}  // namespace eng::ui::test
