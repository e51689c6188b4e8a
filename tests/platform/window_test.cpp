// The window's events as the game sees them: the mouse as the finger at
// design coordinates through the screen of any window, the back key, sleeping
// while minimised, closing; and the design area keeping its shape in a
// resized window.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/event_listener.h"
#include "engine/core/scene.h"
#include "engine/graphics/layer_color.h"
#include "tests/platform/platform_fixture.h"

namespace eng::platform::test {
namespace {

// Feeds hand-built SDL events straight into the window's handler and checks what reaches the game:
// touches at design points, key codes, pausing, drawing and the signal to stop. The fixture runs
// an empty scene whose listeners append touches and keys to one log in order of arrival; a key
// entry carries no point. Small helpers build the mouse, key and window events, and each test then
// compares the log, the director's state, the handler's result or a rendered frame with what it
// expects. Game time moves only when a test steps a frame.
struct Seen {
  std::string what;
  Vec2 at;
};

class WindowTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    Director::getInstance()->stepFrame(0);
    auto* touches = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without it the moves, the end and the cancel of the same
    // touch would not come to this listener.
    touches->onTouchBegan = [this](Touch* t, Event*) {
      seen("began", t);
      return true;
    };
    touches->onTouchMoved = [this](Touch* t, Event*) { seen("moved", t); };
    touches->onTouchEnded = [this](Touch* t, Event*) { seen("ended", t); };
    touches->onTouchCancelled = [this](Touch* t, Event*) { seen("cancelled", t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene_);
    auto* keys = EventListenerKeyboard::create();
    // The key code goes into the log as its number, so a test can compare a whole run of keys as
    // plain strings such as "pressed 6".
    keys->onKeyPressed = [this](KeyCode k, Event*) { seen_.push_back({"pressed " + std::to_string(int(k)), {}}); };
    keys->onKeyReleased = [this](KeyCode k, Event*) { seen_.push_back({"released " + std::to_string(int(k)), {}}); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene_);
  }

  void seen(const char* what, Touch* t) { seen_.push_back({what, t->getLocation()}); }

  // Takes window coordinates with y down, as SDL gives them. SDL_Event is a union, so only the
  // member that belongs to the type is filled. The button counts for presses and releases only: a
  // motion event says nothing here about held buttons, so the window has to remember the press
  // itself. Returns the handler's answer, which is false once the loop should end.
  bool mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = window().id();
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = window().id();
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    return window().handle(e);
  }

  bool key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window().id();
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return window().handle(e);
  }

  // Sends only the kind of window event; the size fields are not filled in, so tests that need
  // another size call resize instead.
  bool windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window().id();
    e.window.event = what;
    return window().handle(e);
  }

  Scene* scene_ = nullptr;
  // Grows over the whole test; a test with several cases has to clear it between them.
  std::vector<Seen> seen_;
};

// One window size, one mouse point in it and the design point, y up, that the touch must report.
struct MappingCase {
  int width, height;  // window size
  int x, y;           // mouse, y down
  Vec2 design;
};

// The 480 x 853 design area is scaled by the smaller of the two window ratios and centred. For 240
// x 1706 the scale is 0.5, so the screen is 426.5 high with bars of 639.75 below and above. Mouse
// y 1016 is 690 from the bottom, 50.25 into the screen, which is design y 100.5.
TEST_F(WindowTest, TheMouseTouchesAtDesignPointsWhateverTheWindowSize) {
  const MappingCase cases[] = {
      {480, 853, 240, 853, {240, 0}},
      {960, 853, 480, 0, {240, 853}},
      {960, 853, 340, 853 - 100, {100, 100}},  // bars of 240 beside the screen
      {960, 853, 100, 100, {-140, 753}},       // on a bar: outside the design area
      {240, 1706, 120, 1016, {240, 100.5f}},   // the screen is 426.5 high, from y 639.75
      {1280, 1024, 640, 512, {240, 426.5f}},   // full screen on a 5:4 monitor

  };
  // Clearing the log first makes the count of two mean this case's press and release alone; the
  // point is checked on the press.
  for (const MappingCase& c : cases) {
    window().resize(c.width, c.height);
    seen_.clear();
    mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
    ASSERT_EQ(seen_.size(), 2u) << c.width << " x " << c.height;
    EXPECT_NEAR(seen_[0].at.x, c.design.x, 0.01) << c.width << " x " << c.height;
    EXPECT_NEAR(seen_[0].at.y, c.design.y, 0.01) << c.width << " x " << c.height;
  }
}

// Only the left press, the move while it is held and the left release may be logged. The right
// release in the middle must not end the drag, and the move after the left release must not count.
// With a scale of 2, window x 200, 400 and 600 become design x 100, 200 and 300.
TEST_F(WindowTest, OnlyTheLeftButtonDragsTheFinger) {
  window().resize(960, 1706);  // two points a design point
  mouse(SDL_MOUSEMOTION, 100, 100);  // hovering touches nothing
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);
  mouse(SDL_MOUSEBUTTONDOWN, 200, 1706 - 600);
  mouse(SDL_MOUSEMOTION, 400, 1706 - 600);
  mouse(SDL_MOUSEBUTTONUP, 400, 1706 - 600, SDL_BUTTON_RIGHT);
  mouse(SDL_MOUSEBUTTONUP, 600, 1706 - 600);
  mouse(SDL_MOUSEMOTION, 700, 1706 - 600);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].what, "began");
  EXPECT_NEAR(seen_[0].at.x, 100, 0.01);
  EXPECT_EQ(seen_[1].what, "moved");
  EXPECT_NEAR(seen_[1].at.x, 200, 0.01);
  EXPECT_EQ(seen_[2].what, "ended");
  EXPECT_NEAR(seen_[2].at.x, 300, 0.01);
  EXPECT_NEAR(seen_[2].at.y, 300, 0.01);
}

// The cancel comes at the last point the finger reached, 120, and the release at 140 that follows
// finds no touch to end, so the log stays at three entries.
TEST_F(WindowTest, LosingTheFocusMidDragCancelsTheTouch) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  mouse(SDL_MOUSEMOTION, 120, 100);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  mouse(SDL_MOUSEBUTTONUP, 140, 100);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[2].what, "cancelled");
  EXPECT_NEAR(seen_[2].at.x, 120, 0.01);
}

// The two keys keep separate codes, 6 for Escape and 7 for Backspace, and each gives one press and
// one release. The letter key must leave no entry at all.
TEST_F(WindowTest, EscapeAndBackspaceAreTheBackKey) {
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a second press
  key(SDL_KEYUP, SDLK_ESCAPE);
  key(SDL_KEYDOWN, SDLK_BACKSPACE);
  key(SDL_KEYUP, SDLK_BACKSPACE);
  key(SDL_KEYUP, SDLK_a);
  std::vector<std::string> got;
  for (const Seen& s : seen_) got.push_back(s.what);
  EXPECT_EQ(got, (std::vector<std::string>{"pressed 6", "released 6", "pressed 7", "released 7"}));
}

// The mover covers 60 points in a second, so half a second takes it to 30. The half second stepped
// while minimised must be lost, not saved up: a quarter second after the restore it stands at 45,
// where counting the sleep would have brought it to the full 60.
TEST_F(WindowTest, MinimisedTheGameStandsStillAndNothingIsDrawn) {
  auto* mover = Node::create();
  scene_->addChild(mover);
  mover->runAction(MoveBy::create(1.0f, {60, 0}));
  window().stepFrame(0.5f);
  EXPECT_NEAR(mover->getPositionX(), 30, 0.01);

  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(window().isAsleep());
  EXPECT_TRUE(Director::getInstance()->isPaused());
  const unsigned long frames = Director::getInstance()->getTotalFrames();
  window().stepFrame(0.5f);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames) << "no frame while minimised";

  windowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(window().isAsleep());
  EXPECT_FALSE(Director::getInstance()->isPaused());
  window().stepFrame(0.25f);
  EXPECT_NEAR(mover->getPositionX(), 45, 0.01);
}

// Hiding the window pauses the director too, so the window must tell its own pause from one that
// was already there and undo only its own.
TEST_F(WindowTest, ShowingTheWindowAgainLeavesTheGamesOwnPauseAlone) {
  Director::getInstance()->pause();
  windowEvent(SDL_WINDOWEVENT_HIDDEN);
  EXPECT_TRUE(window().isAsleep());
  windowEvent(SDL_WINDOWEVENT_SHOWN);
  EXPECT_FALSE(window().isAsleep());
  EXPECT_TRUE(Director::getInstance()->isPaused());
}

// The handler's result is what keeps the loop going: true for an ordinary event such as a resize,
// false for closing the window or for a quit.
TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
  EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_RESIZED));
  EXPECT_FALSE(windowEvent(SDL_WINDOWEVENT_CLOSE));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(window().handle(quit));
}

// The scale is 400 / 853, about 0.469, so the red layer covers about 112 by 100 pixels from x 7
// and ends near x 120. The probes sit about three pixels either side of its right and top edges,
// with one more in each side bar.
TEST_F(WindowTest, TheDesignAreaKeepsItsShapeInAResizedWindow) {
  // Narrower and shorter: the offscreen surface does not grow past its first size.
  window().resize(240, 400);
  auto* corner = LayerColor::create({255, 0, 0, 255}, 240, 213.25f);  // left half, bottom quarter
  scene_->addChild(corner);
  const render::Image f = frame();
  ASSERT_EQ(f.width, 240);
  ASSERT_EQ(f.height, 400);
  const struct {
    int x, y;
    bool red;
  // The screen is 226 pixels wide from x 7, with bars beside it.
  } probes[] = {{9, 2, true}, {117, 97, true}, {123, 50, false}, {60, 103, false}, {3, 50, false}, {236, 200, false}};
  for (const auto& p : probes)
    EXPECT_TRUE(near(at(f, p.x, p.y), p.red ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 0, 255}))
        << "pixel " << p.x << ", " << p.y;
}

}  // namespace
}  // namespace eng::platform::test
