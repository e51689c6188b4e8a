/*
 * Checks on which frame, and in which order, timers and updates fire. run() counts frames, and the
 * callbacks made by note() log their name with that count, so one comparison covers both time and
 * order. At the default step 60 frames make one second, so an interval of 0.5 s is due on frame
 * 30. The tests also unschedule, remove nodes and pause in the middle of a run, to show which
 * timers keep their elapsed time and which are dropped.
 */
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

using Log = std::vector<std::pair<std::string, int>>;

class Timers : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = startScene();
    node = Node::create();
    scene->addChild(node);
  }
  // Runs n frames, keeping `frame` at the number of the frame being stepped.
  void run(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) {
      // Counted before the step, so that callbacks inside the frame see its own number.
      ++frame;
      frames(1, dt);
    }
  }
  // Reads the frame number when the timer fires, not when the callback is made.
  std::function<void(float)> note(const std::string& name) {
    return [this, name](float) { log.emplace_back(name, frame); };
  }
  Scene* scene = nullptr;
  Node* node = nullptr;
  int frame = 0;
  Log log;
};

// An interval of 0.3 s is 18 frames, so the log must show 18, 36 and 54. Later firings must not
// drift by a frame through rounding.
TEST_F(Timers, RepeatingTimersFireOnTheFrameTheirIntervalIsReached) {
  const struct {
    float interval;
    int first;
  } cases[] = {{0.3f, 18}, {0.5f, 30}, {1.0f, 60}, {1.5f, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    log.clear();
    frame = 0;
    node->schedule(note("t"), c.interval, "t");
    run(c.first * 3);
    EXPECT_EQ(log, (Log{{"t", c.first}, {"t", 2 * c.first}, {"t", 3 * c.first}}));
    // Frees the key "t" for the next case.
    node->unschedule("t");
  }
}

// On frame 60 "once" comes before "other", although "other" was scheduled earlier: the timers of
// one node run together.
TEST_F(Timers, OneShotAndRepeatingTimersInTheSameFrameFireInSchedulingOrder) {
  Node* other = Node::create();
  scene->addChild(other);
  node->schedule(note("repeat"), 0.5f, "repeat");
  other->schedule(note("other"), 1.0f, "other");
  node->scheduleOnce(note("once"), 1.0f, "once");
  run(120);
  EXPECT_EQ(log, (Log{{"repeat", 30}, {"repeat", 60}, {"once", 60}, {"other", 60}, {"repeat", 90},
                      {"repeat", 120}, {"other", 120}}));
  EXPECT_FALSE(node->isScheduled("once"));
}

// A step of 2.5 s fires twice in the same frame and keeps 0.5 s. Adding 0.4 s gives 0.9, not
// enough; another 0.1 s reaches 1.0 and fires the third time.
TEST_F(Timers, ALongFrameFiresAsOftenAsTheElapsedTimeImpliesAndKeepsTheRest) {
  node->schedule(note("t"), 1.0f, "t");
  run(1, 2.5f);
  EXPECT_EQ(log, (Log{{"t", 1}, {"t", 1}}));
  run(1, 0.4f);
  EXPECT_EQ(log.size(), 2u);
  run(1, 0.1f);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Timers, RepeatCountAndDelay) {
  // The repeat count of 2 comes on top of the first firing, which makes three.
  node->schedule(note("t"), 0.5f, 2, 1.0f, "t");  // at 1.0, 1.5 and 2.0 s, then never again
  run(240);
  EXPECT_EQ(log, (Log{{"t", 60}, {"t", 90}, {"t", 120}}));
  EXPECT_FALSE(node->isScheduled("t"));
}

// Lower priorities update first, and equal ones keep the order in which they were scheduled. The
// every-frame timer follows after all four updates, even the one with priority 5.
TEST_F(Timers, EveryFrameTimerAndUpdatesByPriority) {
  struct Updater : Node {
    // These pointers have no default, so they must be set before the first update runs. They point
    // into the fixture, which a local struct cannot reach by itself.
    Log* log;
    int* frame;
    std::string name;
    void update(float dt) override {
      EXPECT_FLOAT_EQ(dt, kFrame);
      log->emplace_back(name, *frame);
    }
  };
  const struct {
    const char* name;
    int priority;
  } updaters[] = {{"late", 5}, {"early", -1}, {"normal", 0}, {"normal2", 0}};
  for (const auto& u : updaters) {
    auto* n = createWithInit<Updater>();
    n->log = &log;
    n->frame = &frame;
    n->name = u.name;
    scene->addChild(n);
    n->scheduleUpdateWithPriority(u.priority);
  }
  node->schedule(note("timer"), "every");
  run(2);
  EXPECT_EQ(log, (Log{{"early", 1}, {"normal", 1}, {"normal2", 1}, {"late", 1}, {"timer", 1},
                      {"early", 2}, {"normal", 2}, {"normal2", 2}, {"late", 2}, {"timer", 2}}));
}

// Time spent outside the scene does not count. The board enters after frame 120, so its one-second
// timer is due on frame 180, and its updates number exactly the 60 frames inside.
TEST_F(Timers, UpdatesAndTimersSetUpBeforeTheNodeEntersWaitForIt) {
  struct Board : Node {
    int updates = 0;
    void update(float) override { ++updates; }
  };
  auto* board = createWithInit<Board>();
  RefPtr<Board> hold(board);
  board->scheduleUpdate();
  board->schedule(note("countdown"), 1.0f, "countdown");
  run(120);
  EXPECT_EQ(board->updates, 0);
  EXPECT_TRUE(log.empty());
  scene->addChild(board);
  run(60);
  EXPECT_EQ(board->updates, 60);
  EXPECT_EQ(log, (Log{{"countdown", 180}}));
  board->unscheduleUpdate();
  run(1);
  EXPECT_EQ(board->updates, 60);
}

TEST_F(Timers, UnschedulingDuringDeliveryTakesEffectAtOnce) {
  node->schedule(
      [this](float) {
        log.emplace_back("first", frame);
        // The callback removes its own timer and goes on running, so the scheduler has to keep the
        // function alive until it returns.
        node->unschedule("first");
        node->unschedule("second");  // due in the same frame: must not fire
      },
      1.0f, "first");
  node->schedule(note("second"), 1.0f, "second");
  node->schedule(note("third"), 1.0f, "third");
  run(120);
  EXPECT_EQ(log, (Log{{"first", 60}, {"third", 60}, {"third", 120}}));
}

// The inner timer fires on every frame, but its first one is 31: the frame that scheduled it does
// not deliver it as well.
TEST_F(Timers, ATimerScheduledDuringATickStartsOnTheNextFrame) {
  node->scheduleOnce(
      [this](float) {
        log.emplace_back("outer", frame);
        node->schedule(note("inner"), "inner");
      },
      0.5f, "outer");
  run(32);
  EXPECT_EQ(log, (Log{{"outer", 30}, {"inner", 31}, {"inner", 32}}));
}

// The timer has 30 frames behind it when the node leaves. The 120 frames outside are not counted,
// so it needs 30 more and fires on 30 + 120 + 30 = 180.
TEST_F(Timers, ATimerOfANodeThatLeftTheTreeNeverFires) {
  RefPtr<Node> held(node);
  node->schedule(note("kept"), 1.0f, "kept");
  run(30);
  node->removeFromParentAndCleanup(false);  // paused, not dropped
  run(120);
  EXPECT_TRUE(log.empty());
  scene->addChild(node);  // time counts again from where it stood
  run(30);
  EXPECT_EQ(log, (Log{{"kept", 180}}));

  node->removeFromParent();  // with cleanup: dropped
  EXPECT_FALSE(node->isScheduled("kept"));
  scene->addChild(node);
  run(120);
  EXPECT_EQ(log.size(), 1u);
}

// The probe is owned by the scene alone, so removing it may destroy the node whose timer is being
// delivered. Its second timer must then stay silent, while the sibling's timer in the same frame
// still fires.
TEST_F(Timers, ANodeThatRemovesItselfFromATimerIsGoneByTheEndOfTheFrame) {
  bool destroyed = false;
  Probe* probe = Probe::create(&destroyed);
  scene->addChild(probe);
  probe->schedule([probe](float) { probe->removeFromParent(); }, 1.0f, "leave");
  probe->schedule(note("after"), 1.0f, "after");  // due in the same frame, after the removal
  Node* sibling = Node::create();
  scene->addChild(sibling);
  sibling->schedule(note("sibling"), 1.0f, "sibling");
  run(60);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(log, (Log{{"sibling", 60}}));
}

// The second schedule of tick replaces 1.0 s with 0.25 s, so one second gives 4 ticks instead of 1
// or 5. Unscheduling tick leaves tock running, and tick can be scheduled again afterwards.
TEST_F(Timers, MemberFunctionTimersAreKeyedByTheFunction) {
  struct Counter : Node {
    int ticks = 0, tocks = 0;
    void tick(float) { ++ticks; }
    void tock(float) { ++tocks; }
  };
  auto* counter = createWithInit<Counter>();
  scene->addChild(counter);
  counter->schedule(&Counter::tick, 1.0f);
  counter->schedule(&Counter::tock, 0.5f);
  counter->schedule(&Counter::tick, 0.25f);  // already scheduled: only the interval changes
  run(60);
  EXPECT_EQ(counter->ticks, 4);
  EXPECT_EQ(counter->tocks, 2);
  counter->unschedule(&Counter::tick);
  EXPECT_FALSE(counter->isScheduled(&Counter::tick));
  EXPECT_TRUE(counter->isScheduled(&Counter::tock));
  run(60);
  EXPECT_EQ(counter->ticks, 4);
  EXPECT_EQ(counter->tocks, 4);
  counter->scheduleOnce(&Counter::tick, 0.1f);
  run(60);
  EXPECT_EQ(counter->ticks, 5);
}

// The fixture's count goes on during the pause but engine time does not, so the timer fires on
// frame 30 + 300 + 30 = 360.
TEST_F(Timers, APausedDirectorHoldsTimersAndActions) {
  node->schedule(note("t"), 1.0f, "t");
  node->runAction(MoveBy::create(1.0f, {60, 0}));
  run(30);
  director()->pause();
  EXPECT_TRUE(director()->isPaused());
  run(300);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  director()->resume();
  run(30);
  EXPECT_EQ(log, (Log{{"t", 360}}));
  EXPECT_EQ(node->getPosition(), Vec2(60, 0));
}

}  // namespace
}  // namespace eng::test
