/*
 * Drives the director through scene switches, resolution policies and a reset, and reads the
 * results back from its getters. Probe flags and the live object count show when a scene tree is
 * really destroyed. A replacement is only a request until the next frame, so the tests step frames
 * between asking and checking. The flags and counters are locals of the test, so the scenes that
 * write to them have to end before the test returns.
 */
#include "engine/core/actions.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

class Scenes : public EngineTest {};

// A scene full of busy nodes: actions, timers, listeners, nested children.
Scene* busyScene(bool* rootGone, int* ticks) {
  Scene* scene = Scene::create();
  Probe* root = Probe::create(rootGone);
  scene->addChild(root);
  for (int i = 0; i < 50; ++i) {
    Node* n = Node::create();
    // The z values cycle through 0, 1 and 2, so siblings added one after another do not simply lie
    // in the order of arrival.
    root->addChild(n, i % 3);
    n->addChild(Node::create());
    n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.2f, {1, 0}), MoveBy::create(0.2f, {-1, 0}))));
    // The lambda keeps the raw pointer, so the counter must live as long as the timer can fire.
    n->schedule([ticks](float) { ++*ticks; }, 0.5f, "tick");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
  }
  return scene;
}

// Fifty nodes tick every 0.5 s, so 60 frames, one second, give 50 * 2 = 100 ticks. The count must
// still be 100 a second after the switch, which shows that the old timers went with their nodes.
TEST_F(Scenes, ReplacingASceneDestroysTheOldTreeAfterTheSwitch) {
  // Taken before any scene is built, so that one leaked node, action or listener would show in the
  // later comparison.
  const std::size_t empty = Ref::getLiveCount();
  bool firstGone = false;
  int ticks = 0;
  director()->runWithScene(busyScene(&firstGone, &ticks));
  frames(60);
  EXPECT_EQ(ticks, 100);
  Scene* first = director()->getRunningScene();

  Scene* next = Scene::create();
  director()->replaceScene(next);
  EXPECT_EQ(director()->getRunningScene(), first);  // not before the next frame
  EXPECT_FALSE(firstGone);
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_TRUE(firstGone);
  EXPECT_EQ(Ref::getLiveCount(), empty + 1);  // only the new scene is left
  frames(60);
  EXPECT_EQ(ticks, 100);
}

// Scene a is replaced while it is still waiting, so it is destroyed without having become the
// running scene.
TEST_F(Scenes, TheLastReplacementBeforeAFrameWins) {
  bool aGone = false, bGone = false;
  Scene* a = Scene::create();
  a->addChild(Probe::create(&aGone));
  Scene* b = Scene::create();
  b->addChild(Probe::create(&bGone));
  director()->replaceScene(a);
  director()->replaceScene(b);
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), b);
  EXPECT_TRUE(aGone);
  EXPECT_FALSE(bGone);
  EXPECT_TRUE(b->isRunning());
  // Ends b inside the test, because its probe writes to bGone, a local variable.
  director()->reset();
  EXPECT_TRUE(bGone);
}

// The axes scale independently: a 600 x 853 window gives 600 / 480 = 1.25 across and 1 down.
// Window y counts down and design y counts up, so the window's top left corner maps to (0, 853).
TEST_F(Scenes, ExactFitStretchesTheDesignSizeOverTheWindow) {
  const struct {
    float width, height;
  } frames[] = {{480, 853}, {960, 1706}, {720, 1280}, {1080, 1920}, {600, 853}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.width);
    director()->setFrameSize(f.width, f.height);
    director()->setDesignResolutionSize(480, 853, ResolutionPolicy::ExactFit);
    EXPECT_EQ(director()->getWinSize(), Size(480, 853));
    EXPECT_EQ(director()->getVisibleSize(), Size(480, 853));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(director()->getScaleX(), f.width / 480);
    EXPECT_FLOAT_EQ(director()->getScaleY(), f.height / 853);
    const Vec2 topLeft = director()->convertWindowToDesign({0, 0});
    const Vec2 bottomRight = director()->convertWindowToDesign({f.width, f.height});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 853, 1e-3);
    EXPECT_NEAR(bottomRight.x, 480, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
  }
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
}

// The window is 4 times the design width and 2 times its height. ShowAll takes the smaller scale,
// 2: the picture is 960 wide, leaving bars of 480, so window x 480 is design x 0. NoBorder takes
// the larger, 4: 1706 / 4 = 426.5 units stay visible, starting at (853 - 426.5) / 2 = 213.25.
TEST_F(Scenes, AspectKeepingPoliciesLetterboxOrCrop) {
  const struct {
    ResolutionPolicy policy;
    float frameWidth, frameHeight;
    Size visible;
    Vec2 origin;
    Vec2 windowPoint, designPoint;
  } cases[] = {
      // A window twice as wide as the design aspect: bars left and right.
      {ResolutionPolicy::ShowAll, 1920, 1706, {480, 853}, {0, 0}, {480, 1706}, {0, 0}},
      // The same window filled: the top and bottom are cut.
      {ResolutionPolicy::NoBorder, 1920, 1706, {480, 426.5f}, {0, 213.25f}, {0, 853}, {0, 426.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.policy));
    director()->setFrameSize(c.frameWidth, c.frameHeight);
    director()->setDesignResolutionSize(480, 853, c.policy);
    EXPECT_FLOAT_EQ(director()->getScaleX(), director()->getScaleY());
    EXPECT_EQ(director()->getVisibleSize(), c.visible);
    EXPECT_EQ(director()->getVisibleOrigin(), c.origin);
    const Vec2 p = director()->convertWindowToDesign(c.windowPoint);
    EXPECT_NEAR(p.x, c.designPoint.x, 1e-3);
    EXPECT_NEAR(p.y, c.designPoint.y, 1e-3);
  }
}

TEST_F(Scenes, ResetEndsEverythingAndRestoresTheDefaults) {
  bool gone = false;
  int ticks = 0;
  director()->setFrameSize(720, 1280);
  director()->runWithScene(busyScene(&gone, &ticks));
  frames(2);
  // Leaves a claimed touch open, so that the reset comes in the middle of a gesture as well as
  // during a pause.
  director()->getEventDispatcher()->injectTouchBegan(0, {1, 1});
  director()->pause();
  director()->reset();
  EXPECT_TRUE(gone);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_FALSE(director()->isPaused());
  EXPECT_EQ(director()->getFrameSize(), Size(480, 853));
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A scene that asks for another one while it leaves.
class Leaving : public Scene {
 public:
  static Leaving* create(Scene* after) {
    auto* s = createWithInit<Leaving>();
    s->after_ = after;
    return s;
  }
  // Runs in the middle of a switch, so the request made here reaches the director while it is
  // still handling the previous one.
  void onExit() override {
    Scene::onExit();
    if (after_) Director::getInstance()->replaceScene(after_.get());
  }

 private:
  // Holds the next scene until it is asked for; nothing else owns it during the frames in between.
  RefPtr<Scene> after_;
};

// The second frame swaps in middle, and the leaving scene asks for last during that swap. The new
// request must neither displace middle at once nor get lost: it is served one frame later.
TEST_F(Scenes, AReplacementAskedForWhileLeavingComesOnTheFollowingFrame) {
  Scene* last = Scene::create();
  director()->runWithScene(Leaving::create(last));
  frames(1);
  Scene* middle = Scene::create();
  director()->replaceScene(middle);
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), middle);
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), last);
}

}  // namespace
}  // namespace eng::test
